#pragma once
// The entries a store of another scope starts from when saves move to another account:
// every portable entry of the source, each head and conflict save queued for upload, and
// the new scope. Entries bound to the old scope ("engine", "blocked", "cloud:present",
// "scope", "server:…", "hold:…") stay behind.

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/StoreLoader.h"

namespace RacerStorage {

// False for the entries bound to one scope, true for every other key.
bool isPortableKey(std::string_view key);

// The portable entries, "pending:" set for the head and conflict revisions of every source
// head whose "revision:" entry comes along (a marker without its payload would read as
// damage), and "scope" = the new scope. A head that does not decode is thrown.
StoreLoader::EntryMap seededEntries(const StoreLoader::EntryMap& entries, const CloudScope& scope);

}  // namespace RacerStorage
