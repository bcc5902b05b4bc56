#pragma once
// The keyring calls of this computer: the desktop's Secret Service, through QtKeychain.
// An item is QtKeychain's entry with service = the item's service and key = its account;
// QtKeychain names the entry itself, so an item's label is not written. Nothing is ever
// kept in a plain file.
//
// The protected location is the Secret Service. The older location has no counterpart
// here: it reads as empty, deletes as nothing to do, and refuses writes as no keyring.
//
// Each call starts a QtKeychain job and waits for it in a local event loop on the calling
// thread, which is only ever the credentials thread (CredentialWork), never the main one.
// A job that does not finish within `patience` (a keyring waiting on an unlock prompt no
// one answers) counts as locked. The default leaves a person the time to answer the desktop's
// question, which for a keyring made afresh means typing its new password twice.

#include <chrono>

#include "OrreryDevice/KeychainItem.h"

namespace OrreryDevice {

KeychainCalls secretServiceKeychainCalls(std::chrono::milliseconds patience = std::chrono::seconds(90));

}  // namespace OrreryDevice
