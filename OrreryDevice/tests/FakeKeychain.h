// A keyring in memory behind KeychainCalls: two locations, statuses scripted per call kind,
// and a record of every call.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OrreryDevice/KeychainItem.h"

namespace OrreryDeviceTests {

// The maps are public so that a test can arrange entries and failures beforehand and inspect them
// afterwards. No locking is done, so an instance belongs to one thread at a time.
class FakeKeychain {
public:
    struct Entry {
        OrreryDevice::KeychainBytes value;
        std::string label;
        // False stands for an item whose lookup succeeds but yields no bytes.
        bool isBytes = true;
    };

    // True is the protected location, false the login one. Looking up with [] creates an empty
    // inner map, which reads the same as a location without items.
    std::map<bool, std::map<std::string, Entry>> entries;  // by dataProtection, then "service/account"
    // A scripted status stays in force for every matching call until the test erases it; it is not
    // used up by the first.
    std::map<std::string, OrreryDevice::KeychainStatus> failing;  // "copyMatching:dp", "add:login", …
    std::vector<std::string> calls;                              // "update:dp", "remove:login", …

    // The returned functions hold this and work on the shared maps. Several sets made from one
    // fake therefore see the same entries, and none may outlive it.
    OrreryDevice::KeychainCalls keychainCalls() {
        using namespace OrreryDevice;
        KeychainCalls c;
        c.copyMatching = [this](const KeychainQuery& q, std::optional<KeychainBytes>& result) {
            if (auto status = called("copyMatching", q)) return *status;
            const auto found = entries[q.dataProtection].find(key(q));
            if (found == entries[q.dataProtection].end()) return KeychainStatusCode::itemNotFound;
            // For an entry that is not bytes, result is left untouched while the status is still
            // success.
            if (found->second.isBytes) result = found->second.value;
            return KeychainStatusCode::success;
        };
        c.add = [this](const KeychainQuery& q, const KeychainBytes& value, const std::string& label) {
            if (auto status = called("add", q)) return *status;
            // Replaces an existing entry, label included, instead of reporting a duplicate.
            entries[q.dataProtection][key(q)] = Entry{value, label, true};
            return KeychainStatusCode::success;
        };
        c.update = [this](const KeychainQuery& q, const KeychainBytes& value) {
            if (auto status = called("update", q)) return *status;
            const auto found = entries[q.dataProtection].find(key(q));
            if (found == entries[q.dataProtection].end()) return KeychainStatusCode::itemNotFound;
            // Changes the value only. The label survives, which lets a test tell an update from an
            // add.
            found->second.value = value;
            found->second.isBytes = true;
            return KeychainStatusCode::success;
        };
        c.remove = [this](const KeychainQuery& q) {
            if (auto status = called("remove", q)) return *status;
            return entries[q.dataProtection].erase(key(q)) == 1 ? KeychainStatusCode::success
                                                               : KeychainStatusCode::itemNotFound;
        };
        return c;
    }

    // Arranges an entry directly: nothing is recorded in calls and scripted failures do not apply.
    void put(bool dataProtection, const std::string& service, const std::string& account, OrreryDevice::KeychainBytes value,
             std::string label = "old label") {
        entries[dataProtection][service + "/" + account] = Entry{std::move(value), std::move(label), true};
    }
    // Gives null when absent. The pointer stays valid until that entry is erased or the map
    // cleared, and like put it leaves calls alone.
    const Entry* find(bool dataProtection, const std::string& service, const std::string& account) {
        const auto found = entries[dataProtection].find(service + "/" + account);
        return found == entries[dataProtection].end() ? nullptr : &found->second;
    }

private:
    static std::string key(const OrreryDevice::KeychainQuery& q) { return q.service + "/" + q.account; }
    // Records the call before looking for a scripted failure, so refused calls appear in calls
    // too. Nullopt means the caller should carry on with the real operation.
    std::optional<OrreryDevice::KeychainStatus> called(const char* kind, const OrreryDevice::KeychainQuery& q) {
        const std::string name = std::string(kind) + (q.dataProtection ? ":dp" : ":login");
        calls.push_back(name);
        const auto status = failing.find(name);
        if (status == failing.end()) return std::nullopt;
        return status->second;
    }
};

}  // namespace OrreryDeviceTests
