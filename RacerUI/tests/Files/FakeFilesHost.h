/*
 * Answers the racer-file screens from public fields that a test sets before or between calls, with
 * no store behind them. Calls that act on the shell append a short text to one shared log in the
 * order made, while const queries leave no entry there. Adding, updating and selecting leave the
 * racer list as it was, so a test that needs it changed edits it itself.
 */
#pragma once
// The shell as the racer-file screens see it, scripted: the racers, the preview each read
// gives, and what adding or updating does (return the racer or throw), with every call
// written down.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Files/FilesHost.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI::FilesTests {

struct FakeFilesHost final : FilesHost {
    RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    std::vector<RacerStorage::ProfileState> racers;
    bool sync = true;
    // Each read hands out the next result; the last one repeats.
    std::vector<RacerFilePreview> previews;
    int previewReads = 0;
    // Thrown by the next add or update when set; otherwise the racer returned.
    std::function<void()> addFailure;
    // Neither hook is cleared after it runs, so it fires on each later call until the test resets
    // it.
    std::function<void()> updateFailure;
    std::optional<RacerStorage::ProfileState> added;
    bool intro = true;
    std::vector<std::string> calls;
    std::function<RacerStorage::RacerProfileFile(const RavuzUzov::Uuid&, const RacerStorage::AdultGrant&)> exportFile;

    RavuzUzov::RacerTheme theme() const override { return edition; }
    const std::vector<RacerStorage::ProfileState>& profiles() const override { return racers; }
    AvatarStyle avatarStyle(const RacerStorage::ProfileState&) const override { return {}; }
    std::int64_t trophyCount(const RacerStorage::ProfileState& racer) const override {
        return racer.totalCourseWins();
    }
    bool hasSync() const override { return sync; }
    RacerFilePreview previewRacerFile(std::string_view) const override {
        auto& self = const_cast<FakeFilesHost&>(*this);
        // With two previews, reads 0, 1, 2 and 3 take indexes 0, 1, 1 and 1. With none, size() - 1
        // wraps to the largest size_t and at() below throws std::out_of_range.
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(self.previewReads), previews.size() - 1);
        ++self.previewReads;
        return previews.at(at);
    }
    RacerStorage::ProfileState addFromFile(const RacerStorage::RacerImportPreview& preview, bool separate,
                                           const RacerStorage::AdultGrant&) override {
        // Logged before the failure hook runs, so an add that throws still shows in the log.
        calls.push_back(separate ? "add separate" : "add");
        if (addFailure) addFailure();
        // The separate flag changes the log text alone; the racer returned is the same either way.
        return added.value_or(preview.file.profile);
    }
    RacerStorage::ProfileState updateFromFile(const RacerStorage::RacerImportPreview& preview,
                                              const RacerStorage::AdultGrant&) override {
        calls.push_back("update");
        if (updateFailure) updateFailure();
        return preview.file.profile;
    }
    std::function<bool()> holdsGrant;
    // An unset hook means the grant holds; calling an empty std::function would throw.
    bool grantHolds(const RacerStorage::AdultGrant&) const override { return !holdsGrant || holdsGrant(); }
    RacerStorage::RacerProfileFile exportRacerFile(const RavuzUzov::Uuid& id,
                                                   const RacerStorage::AdultGrant& grant) const override {
        if (!exportFile) throw RacerStorage::StorageError::recoveryRequired();
        return exportFile(id, grant);
    }
    void receiveFile(const std::filesystem::path& file) override { calls.push_back("receive " + file.string()); }
    std::optional<std::string> error;
    // Keeps just the latest message; nullopt clears it.
    void setError(std::optional<std::string> message) override { error = std::move(message); }
    void playSelectCue() override { calls.push_back("cue select"); }
    bool introCompleted() const override { return intro; }
    void completeIntro() override {
        calls.push_back("completeIntro");
        intro = true;
    }
    void selectProfile(const RavuzUzov::Uuid& id) override { calls.push_back("select " + id.text()); }
};

}  // namespace RacerUI::FilesTests
