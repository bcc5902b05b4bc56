#pragma once
// A shell model over a real store with one racer chosen, whose practice commands pass
// through a script that can make the store fail before or after it applied a command.

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerUI/Practice/PracticeCommandSession.h"
#include "ShellSessionSupport.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI::PracticeTests {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileCommand;
using RacerStorage::StorageError;
using RavuzUzov::PracticeSelection;
using RavuzUzov::Uuid;
using ShellTests::uuid;

// Each command takes the next step of the script; an empty script applies.
struct ScriptedPractice final : PracticeCommandSession {
    struct Step {
        bool applies = true;          // the store applies the command first
        std::exception_ptr error;     // then this, as the session reports it, if any
        bool closesStore = false;     // the store closes before the answer, so reloads fail
    };

    explicit ScriptedPractice(RacerStorage::RacerProfileSession& session) : session(session) {}

    MutationReceipt performPractice(const Uuid& profileID, const Uuid& commandID,
                                    const ProfileCommand& command) override {
        sent.push_back({commandID, command});
        if (model) busyAtSend.push_back(model->practice().isPracticeBusy());
        Step step;
        if (!script.empty()) {
            step = script.front();
            script.pop_front();
        }
        std::optional<MutationReceipt> receipt;
        if (step.applies) receipt = session.performPractice(profileID, commandID, command);
        if (step.closesStore) session.store().close();
        // The profile session lets every failure out as its one error.
        if (step.error) throw RacerStorage::SessionError::from(step.error);
        if (!receipt) throw std::logic_error("a script step neither applies nor fails");
        return *receipt;
    }

    template <class E>
    void failBefore(E error) { script.push_back({false, std::make_exception_ptr(std::move(error)), false}); }
    template <class E>
    void failAfter(E error) { script.push_back({true, std::make_exception_ptr(std::move(error)), false}); }

    struct Sent {
        Uuid commandID;
        ProfileCommand command;
    };
    RacerStorage::RacerProfileSession& session;
    std::deque<Step> script;
    std::vector<Sent> sent;
    const RacerShellModel* model = nullptr;
    std::vector<bool> busyAtSend;  // whether the model was busy as each command went out
};

struct PracticeRig : ShellTests::SessionRig {
    ScriptedPractice commands{*session};
    Uuid mia;

    PracticeRig() {
        model.practice().practiceCommands = &commands;
        commands.model = &model;
        mia = addRacer("Mia");
        choose(mia);
    }
    ~PracticeRig() { model.practice().practiceCommands = nullptr; }

    const RacerStorage::ProfileState& racer() const { return *model.profile(); }
    std::optional<Uuid> problemID() const { return model.profile() ? model.profile()->currentProblemID : std::nullopt; }
    const RavuzUzov::ProblemAttempt& problem() const { return racer().problems.at(*problemID()); }
    std::int64_t answer() const { return problem().fact().answer(); }
    // Asks for the racer's first problem through the unscripted path.
    void startPractice() {
        model.practice().ensurePracticeProblem(mia, true);
        commands.sent.clear();
        commands.busyAtSend.clear();
    }
    // Types a number on the keypad for the problem on screen.
    void type(std::int64_t number) {
        for (const char c : std::to_string(number)) {
            model.practice().pressPracticeKey(RacerPracticeKey::makeDigit(c - '0'), mia, problemID());
        }
    }
    void check() { model.practice().pressPracticeKey(RacerPracticeKey::makeSubmit(), mia, problemID()); }
    std::string draft() const { return model.practice().practiceDraft(mia, problemID()); }
    // The cues and coin bursts played so far.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& call : recorded.audio->calls) {
            if (call.starts_with("playCue") || call.starts_with("playCoinBurst")) out.push_back(call);
        }
        return out;
    }
};

}  // namespace RacerUI::PracticeTests
