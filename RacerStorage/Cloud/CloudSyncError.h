#pragma once
// The cloud side's error. The revision and head values of this module raise the two
// cases below; the cloud transport adds its own cases when it is built.

#include <exception>
#include <string_view>

namespace RacerStorage {

struct CloudSyncError : std::exception {
    enum class Kind {
        invalidRevision,           // stored revisions, parents or states contradict each other
        immutableRevisionChanged,  // a revision id recorded already arrives with other content
    };

    explicit CloudSyncError(Kind kind) : kind(kind) {}
    static CloudSyncError invalidRevision() { return CloudSyncError(Kind::invalidRevision); }
    static CloudSyncError immutableRevisionChanged() { return CloudSyncError(Kind::immutableRevisionChanged); }

    // "CloudSyncError." followed by the case name.
    const char* what() const noexcept override;

    friend bool operator==(const CloudSyncError& a, const CloudSyncError& b) { return a.kind == b.kind; }

    Kind kind;
};

}  // namespace RacerStorage
