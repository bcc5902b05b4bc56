/*
 * Lets a PracticeModel run with no storage, sound or speech behind it. A test fills in the racers,
 * hands the host to the model and drives the model; questions are answered from the public fields
 * or with fixed values. Effects the model asks for are appended as text to one list, so their
 * order across kinds can be checked as well as their presence.
 */
#pragma once
// The shell as practice sees it, scripted: a current racer and racers the test sets, a store
// that answers nothing unless given a session, and a record of the errors, cues and speech.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RacerUI/Practice/PracticeHost.h"

namespace RacerUI::PracticeTests {

struct ScriptedPracticeHost final : PracticeHost {
    // Independent of racers: nothing keeps the two in step, so a test that sets one normally has
    // to set the other.
    std::optional<RacerStorage::ProfileState> current;
    std::vector<RacerStorage::ProfileState> racers;
    bool meterFull = false;
    std::vector<std::string> calls;

    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    // Points into the optional itself, so the pointer is valid only until a test clears or
    // replaces current.
    const RacerStorage::ProfileState* currentProfile() const override { return current ? &*current : nullptr; }
    const std::vector<RacerStorage::ProfileState>& profiles() const override { return racers; }
    bool isLoadFailed() const override { return false; }
    bool reloadDurableState() override {
        // Reports success but changes no field; the racers stay as the test left them.
        calls.push_back("reload");
        return true;
    }
    bool isMeterFull() const override { return meterFull; }
    std::string errorMessage(const std::exception& error) const override { return error.what(); }
    std::string generalErrorMessage() const override { return "general"; }
    // A cleared error is recorded too, as "error none", so it can be told from no call at all.
    void setError(std::optional<std::string> message) override { calls.push_back("error " + message.value_or("none")); }
    void showRacePreview() override { calls.push_back("preview"); }
    std::optional<std::string> keypadLookName() const override { return std::nullopt; }
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot) const override {
        return std::nullopt;
    }

    // No session: practice sends nothing and keeps its input in memory.
    bool hasSession() const override { return false; }
    RacerStorage::MutationReceipt performPractice(const RavuzUzov::Uuid&, const RavuzUzov::Uuid&,
                                                  const RacerStorage::ProfileCommand&) override {
        // Throwing makes a command sent in spite of hasSession show up instead of passing as a
        // success.
        throw std::logic_error("no session");
    }
    RacerStorage::LocalPracticeMetadata practiceMetadata() override { throw std::logic_error("no session"); }
    void savePracticeMetadata(const RacerStorage::LocalPracticeMetadata&) override {
        throw std::logic_error("no session");
    }

    bool isAudioMuted() const override { return false; }
    // Which cue it was is not recorded, only that one played.
    void playCue(RacerRendering::RacerCue) override { calls.push_back("cue"); }
    void playCoinBurst(const RacerRendering::RacerCoinBurst&) override { calls.push_back("coins"); }
    void speak(const std::string& text) override { calls.push_back("speak " + text); }
    void stopSpeaking() override { calls.push_back("stopSpeaking"); }
};

}  // namespace RacerUI::PracticeTests
