#pragma once
// Folds requests that arrive while a piece of work runs into one repeat of it: a request
// while idle runs; a request while it runs only asks for a repeat; the run that ends reads
// the state, goes idle, and runs once more when a repeat was asked for.

namespace RacerStorage {

enum class CoalescedWork { idle, running, repeatRequested };

}  // namespace RacerStorage
