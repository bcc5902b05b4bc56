// The account pane's sentences and presenters over real account models in each state: the
// account section's rows and buttons, the sign-in control's look and state on both channels,
// the support form's limit and Send, the notice, and the anchor reader.

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrreryUI/Account/AccountPaneText.h"
#include "OrreryUI/Account/AccountSectionPresenter.h"
#include "OrreryUI/Account/NoticeSectionPresenter.h"
#include "OrreryUI/Account/PresentationAnchorReader.h"
#include "OrreryUI/Account/SignInControlPresenter.h"
#include "OrreryUI/Account/SupportSectionPresenter.h"
#include "OrreryUI/tests/Support/OffscreenApplication.h"
#include "OrreryUI/tests/Support/SampleAccount.h"

namespace OrreryUIAccountPresenterTests {

using namespace OrreryUI;
using OrreryUI::TestSupport::SampleAccount;
using OrreryUI::TestSupport::SampleAccountState;
using Account = SampleAccountState::Account;
using Service = SampleAccountState::Service;

// Initialised for the effect of the call; nothing here reads the pointer, hence maybe_unused.
[[maybe_unused]] const auto* const accountApplication = TestSupport::addOffscreenApplication();

TEST(AccountPaneText, SentencesStandAsWritten) {
    EXPECT_EQ(AccountPaneText::signInOptional, "Sign-in is optional.");
    EXPECT_EQ(AccountPaneText::sessionExpired, "Sign in again to use account services.");
    EXPECT_EQ(AccountPaneText::appleSignInUnavailable, "Apple sign-in is not available for this build yet.");
    EXPECT_EQ(AccountPaneText::supportUploadsUnavailable, "Support uploads are unavailable. You can still export logs.");
    EXPECT_EQ(AccountPaneText::deletionExplanation,
              "This removes your account and signs out your devices. Support submissions remain until their "
              "retention period ends.");
    // Without an account the hint follows "Offline. " untouched: an empty hint leaves the trailing
    // space, and a hint's own blanks and line break stay.
    EXPECT_EQ(AccountPaneText::offline(false, ""), "Offline. ");
    EXPECT_EQ(AccountPaneText::offline(false, "  Connect to sign in.\n"), "Offline.   Connect to sign in.\n");
    EXPECT_EQ(AccountPaneText::offline(true, "x"), "Offline. Your saved account remains on this device.");
    EXPECT_EQ(AccountPaneText::offline(true, ""), "Offline. Your saved account remains on this device.");
}

// The section's rows in order, each as a short word, with the state of its button.
std::vector<std::string> rowsOf(const AccountSectionPresenter& section, const SignInControlPresenter& control) {
    // This sentence goes in unconditionally, which is why each expected list below starts with it.
    std::vector<std::string> rows{section.optionalText().toStdString()};
    if (section.showsName()) rows.push_back("name " + section.name().toStdString());
    if (section.showsEmail()) rows.push_back("email " + section.email().toStdString());
    if (section.showsSessionExpired()) rows.push_back(section.sessionExpiredText().toStdString());
    if (section.showsOffline()) rows.push_back(section.offlineText().toStdString());
    if (section.showsUnavailable()) rows.push_back(section.unavailableText().toStdString());
    // The button's state comes from the control and not from the section, so the caller must give
    // both presenters the same model.
    if (section.showsSignIn()) rows.push_back(std::string("sign in ") + (control.isEnabled() ? "on" : "off"));
    if (section.showsSignOut()) rows.push_back(std::string("Sign Out ") + (section.signOutEnabled() ? "on" : "off"));
    if (section.showsDelete()) rows.push_back(std::string("Delete Account ") + (section.deleteEnabled() ? "on" : "off"));
    if (section.showsWorking()) rows.push_back(section.workingTitle().toStdString());
    return rows;
}

// Runs eleven account states on two channels, 22 passes in all. The rows must be the same on both;
// only the control's look may differ. Whole lists are compared, so an extra row or a changed order
// fails too.
TEST(AccountSection, EachStateShowsItsRowsOnBothChannels) {
    const std::string optional = "Sign-in is optional.";
    const std::string expired = "Sign in again to use account services.";
    const std::string saved = "Offline. Your saved account remains on this device.";
    const std::string unavailable = "Apple sign-in is not available for this build yet.";
    struct Case {
        std::string name;
        SampleAccountState state;
        bool busy;
        std::vector<std::string> rows;
    };
    // Sets just the three facts the cases vary; the other fields keep the defaults of
    // SampleAccountState, such as the name and e-mail the expected rows quote.
    auto state = [](Account account, bool online, Service service = Service::unknown) {
        SampleAccountState s;
        s.account = account;
        s.online = online;
        s.service = service;
        return s;
    };
    SampleAccountState nameless = state(Account::signedIn, true);
    nameless.name.clear();
    nameless.email.clear();
    const std::vector<Case> cases{
        {"no account, online, idle", state(Account::none, true), false, {optional, "sign in on"}},
        {"signed in", state(Account::signedIn, true), false,
         {optional, "name Ann Example", "email ann@example.com", "Sign Out on", "Delete Account on"}},
        {"sign-in lapsed", state(Account::lapsed, true), false,
         {optional, "name Ann Example", "email ann@example.com", expired, "sign in on", "Sign Out on"}},
        {"offline without an account", state(Account::none, false), false,
         {optional, "Offline. Connect to the internet to sign in.", "sign in off"}},
        {"offline, signed in", state(Account::signedIn, false), false,
         {optional, "name Ann Example", "email ann@example.com", saved, "Sign Out on", "Delete Account off"}},
        {"offline, sign-in lapsed", state(Account::lapsed, false), false,
         {optional, "name Ann Example", "email ann@example.com", expired, saved, "sign in off", "Sign Out on"}},
        {"busy", state(Account::signedIn, true), true,
         {optional, "name Ann Example", "email ann@example.com", "Sign Out off", "Delete Account off",
          "Working\u2026"}},
        {"busy, sign-in lapsed", state(Account::lapsed, true), true,
         {optional, "name Ann Example", "email ann@example.com", expired, "sign in off", "Sign Out off",
          "Working\u2026"}},
        {"account feature not configured", state(Account::none, true, Service::notConfigured), false,
         {optional, unavailable, "sign in off"}},
        {"account feature configured", state(Account::none, true, Service::configured), false,
         {optional, "sign in on"}},
        {"no name or e-mail", nameless, false, {optional, "Sign Out on", "Delete Account on"}},
    };
    for (const auto& c : cases) {
        for (const bool direct : {true, false}) {
            SampleAccountState s = c.state;
            s.direct = direct;
            SampleAccount sample(s);
            // The model is made busy and pending events are run before the presenters exist, so
            // they must read the state at setModel and cannot rely on having seen it change.
            if (c.busy) sample.makeBusy();
            QCoreApplication::processEvents();
            AccountSectionPresenter section;
            // Given in each pass, but shown only for the case that is offline without an account;
            // offline with one, the saved-account sentence takes its place.
            section.setOfflineHint("Connect to the internet to sign in.");
            section.setModel(sample.model.get());
            SignInControlPresenter control;
            control.setModel(sample.model.get());
            const std::string where = c.name + (direct ? " (direct)" : " (store)");
            EXPECT_EQ(rowsOf(section, control), c.rows) << where;
            EXPECT_EQ(control.look(), direct ? "plain" : "black") << where;
            control.setDarkScheme(true);
            EXPECT_EQ(control.look(), direct ? "plain" : "white") << where;
        }
    }
}

// requestDeletion puts up a question and deletes nothing itself. It is tried on an offline model,
// where the button is disabled, and then on an online one.
TEST(AccountSection, DeleteOnlyRaisesTheHostsQuestionWhileEnabled) {
    SampleAccount offline({Account::signedIn, false});
    AccountSectionPresenter section;
    section.setModel(offline.model.get());
    QSignalSpy raised(&section, &AccountSectionPresenter::confirmsDeletionChanged);
    section.requestDeletion();
    EXPECT_FALSE(section.confirmsDeletion()) << "disabled offline";

    SampleAccount online({Account::signedIn, true});
    // The section changes models with the spy still attached, so the count of 1 further down also
    // rules out a signal from the refused request or from this change.
    section.setModel(online.model.get());
    section.requestDeletion();
    EXPECT_TRUE(section.confirmsDeletion());
    EXPECT_EQ(raised.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(online.model->isSignedIn()) << "the question deletes, not the button";
    EXPECT_EQ(online.model->activity(), OrreryAccount::AccountModel::Activity::idle);
}

TEST(AccountSection, SignOutWorksOfflineAndReadsTheModelAgain) {
    SampleAccount sample({Account::signedIn, false});
    AccountSectionPresenter section;
    section.setModel(sample.model.get());
    QSignalSpy changed(&section, &AccountSectionPresenter::changed);
    // The sign-out may need the event loop to finish, so the loop below turns it until the account
    // is gone. After 100 rounds it gives up, and the next check fails instead of the test hanging.
    section.signOut();
    for (int round = 0; round < 100 && sample.model->account(); ++round) QCoreApplication::processEvents();
    EXPECT_FALSE(sample.model->account());
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(section.showsSignOut());
    // No hint was set on this section, so nothing follows the space.
    EXPECT_EQ(section.offlineText().toStdString(), "Offline. ");
}

// The count must not be negative: the cast would turn it into a huge length.
std::string repeated(char character, int count) { return std::string(static_cast<std::size_t>(count), character); }

// Each later case differs from "words" in one fact, so a failure names the condition that broke.
// Only sending changes the title; offline, blocked and blank texts disable the button under its
// usual words.
TEST(SupportSection, SendNeedsWordsOnlineAndNoSendOrBlock) {
    struct Case {
        std::string name;
        QString description;
        bool online, sending, blocked;
        bool enabled;
        QString title;
    };
    const QString send = "Send to Support";
    const std::vector<Case> cases{
        {"words", "It froze.", true, false, false, true, send},
        {"nothing", "", true, false, false, false, send},
        {"blanks and newlines", " \n\t \r\n ", true, false, false, false, send},
        {"offline", "It froze.", false, false, false, false, send},
        {"sending", "It froze.", true, true, false, false, "Sending\u2026"},
        {"blocked", "It froze.", true, false, true, false, send},
    };
    for (const auto& c : cases) {
        SampleAccountState state;
        state.online = c.online;
        SampleAccount sample(state);
        SupportSectionPresenter support;
        support.setModel(sample.model.get());
        // The first value a presenter gets is taken as given, so this one is spent to put the
        // case's text through the path of a later edit.
        support.setDescription("first");
        support.setDescription(c.description);
        support.setSending(c.sending);
        support.setBlocked(c.blocked);
        EXPECT_EQ(support.sendEnabled(), c.enabled) << c.name;
        EXPECT_EQ(support.sendTitle(), c.title) << c.name;
        EXPECT_TRUE(support.showsForm()) << c.name;
    }
}

// The limit is 4,000 UTF-16 units, counted as QString counts them. The first value escapes it;
// later ones are cut, and a cut that would fall inside a surrogate pair drops the whole pair.
TEST(SupportSection, EveryChangeAfterTheFirstKeepsWholeCharactersWithinTheLimit) {
    SampleAccount sample(SampleAccountState{});
    SupportSectionPresenter support;
    support.setModel(sample.model.get());
    QSignalSpy changed(&support, &SupportSectionPresenter::descriptionChanged);

    // The host's first value stands as given.
    const QString long_ = QString::fromStdString(repeated('a', 4'100));
    support.setDescription(long_);
    EXPECT_EQ(support.description(), long_);

    // A pasted text of 4,001 units whose last character, a pair, would cross the limit.
    const QString pasted = QString::fromStdString(repeated('b', 3'999)) + QString::fromUtf8("\xF0\x9F\x98\x80");
    // 3,999 units and the two of the pair make 4,001. Cutting at 4,000 would keep the pair's first
    // half, so 3,999 must remain.
    ASSERT_EQ(pasted.size(), 4'001);
    support.setDescription(pasted);
    EXPECT_EQ(support.description(), QString::fromStdString(repeated('b', 3'999)));

    // Typing on at the limit keeps the kept text, and says so to the editor showing more.
    const int before = changed.count();
    // Again 4,001 units come in and 3,999 stay, equal to the stored text, so a setter that signals
    // only on a changed value would fail the count below.
    support.setDescription(support.description() + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(support.description(), QString::fromStdString(repeated('b', 3'999)));
    EXPECT_EQ(changed.count(), before + 1);

    const QString exact = QString::fromStdString(repeated('c', 4'000));
    support.setDescription(exact);
    EXPECT_EQ(support.description(), exact);
}

TEST(SupportSection, TheMessageRowTheUnavailableSentenceAndTheDeviceLine) {
    SampleAccount sample(SampleAccountState{});
    SupportSectionPresenter support;
    support.setModel(sample.model.get());
    EXPECT_FALSE(support.showsMessage());
    // A QVariant holding nullptr is valid in Qt's terms, so a test of isValid alone would show the
    // row here.
    support.setMessage(QVariant::fromValue(nullptr));
    EXPECT_FALSE(support.showsMessage()) << "null";
    support.setMessage(QString());
    EXPECT_TRUE(support.showsMessage()) << "an empty message still has its row";
    EXPECT_EQ(support.messageText(), "");
    support.setMessage(QString("Sent. Reference DX-1."));
    EXPECT_EQ(support.messageText(), "Sent. Reference DX-1.");
    // An invalid QVariant is how undefined arrives from QML; it takes the row away again after a
    // real message.
    support.setMessage(QVariant());
    EXPECT_FALSE(support.showsMessage()) << "undefined";
    EXPECT_EQ(support.deviceLine(), "Device: DEVICE42");

    SampleAccountState closed;
    closed.diagnosticsEnabled = false;
    SampleAccount unavailable(closed);
    // The same presenter moves to an account without uploads. The message set next stays hidden
    // there, since its row goes with the form, while the device line does not change.
    support.setModel(unavailable.model.get());
    support.setMessage(QString("Sent."));
    EXPECT_FALSE(support.showsForm());
    EXPECT_FALSE(support.showsMessage());
    EXPECT_EQ(support.unavailableText(), "Support uploads are unavailable. You can still export logs.");
    EXPECT_EQ(support.deviceLine(), "Device: DEVICE42");
}

// The notice lives in the model and the presenter passes it on at once; no events are run between
// setting and reading. A second notice replaces the first without a dismissal, and dismissing
// clears the model's own.
TEST(NoticeSection, ShowsTheNoticeUntilDismissedAndTheNewestOne) {
    SampleAccount sample(SampleAccountState{});
    NoticeSectionPresenter notice;
    notice.setModel(sample.model.get());
    EXPECT_FALSE(notice.shown());
    sample.model->setNotice(OrreryAccount::AccountModel::Notice{"Could Not Delete Account", "Try again later."});
    EXPECT_TRUE(notice.shown());
    EXPECT_EQ(notice.title(), "Could Not Delete Account");
    EXPECT_EQ(notice.text(), "Try again later.");
    sample.model->setNotice(OrreryAccount::AccountModel::Notice{"Sign In Failed", "Try again."});
    EXPECT_EQ(notice.title(), "Sign In Failed");
    EXPECT_EQ(notice.dismissTitle(), "Dismiss Message");
    notice.dismiss();
    EXPECT_FALSE(notice.shown());
    EXPECT_FALSE(sample.model->hasNotice());
}

TEST(PresentationAnchorReader, FollowsTheWindowItIsIn) {
    // Declared before the reader, so that the window still alive at the end is destroyed after it.
    auto first = std::make_unique<QQuickWindow>();
    auto second = std::make_unique<QQuickWindow>();
    PresentationAnchorReader reader;
    QSignalSpy changed(&reader, &PresentationAnchorReader::anchorChanged);

    // Never placed: what it was given stays.
    reader.setAnchor(second.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.anchor(), second.get());

    // From its first placement on, the reader's window decides, replacing the anchor given by
    // hand. Moving between windows and out of them takes effect inside setParentItem, with no
    // events run.
    reader.setParentItem(first->contentItem());
    EXPECT_EQ(reader.anchor(), first.get());
    reader.setParentItem(second->contentItem());
    EXPECT_EQ(reader.anchor(), second.get());
    reader.setParentItem(nullptr);
    EXPECT_EQ(reader.anchor(), nullptr);

    reader.setParentItem(first->contentItem());
    EXPECT_EQ(reader.anchor(), first.get());
    const int before = changed.count();
    // A parent item does not own its visual children, so the reader outlives the window it stood
    // in. Its anchor must turn null and be signalled, or its users would hold a deleted window.
    first.reset();
    EXPECT_EQ(reader.anchor(), nullptr);
    EXPECT_GT(changed.count(), before);
    EXPECT_FALSE(reader.isVisible());
}

}  // namespace OrreryUIAccountPresenterTests
