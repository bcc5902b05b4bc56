// The kept backups card and the set-aside profiles card over a scripted host: their entries
// and names, what Restore and Copy ask and do, and the notes each outcome leaves.
#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/RacerSyncViews/KeptBackupsCardPresenter.h"
#include "RacerUI/RacerSyncViews/SetAsideCardPresenter.h"
#include "RacerUI/tests/RacerSyncViews/FakeSyncViewsHost.h"

namespace {

using namespace RacerUI::RacerSyncViews;
using RacerUI::RacerSyncViews::Testing::FakeSyncViewsHost;
using RacerUI::RacerSyncViews::Testing::numberedID;
using RacerStorage::RacerKeptBackup;
using RacerStorage::RacerSaveSummary;
using RavuzUzov::Timestamp;
using RavuzUzov::Uuid;

// Drives two card presenters through a model that sits on a fake host, then checks both the texts
// a card offers and the calls that reach the host. Each test fills the host first and binds a card
// to it afterwards; later changes to the host reach the card through the model's changed signal.
// Restore and copy take two steps, a question and then a confirmation, and their outcome shows up
// as a note on the card or a notice on the host. The fixed locale and UTC keep numbers and dates
// the same on every machine.
const QLocale cardsLocale(QLocale::English, QLocale::UnitedStates);
const RacerStorage::AdultGrant cardsGrant{numberedID(1, 0xAA)};

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in QString's own
// namespace, which these macros open and close if Qt was built with one.
QT_END_NAMESPACE

namespace {

// Expected texts with characters such as · and ’ go through here, so that they are decoded as
// UTF-8.
QString cardText(const char* text) { return QString::fromUtf8(text); }

// The same n gives the same id, so a test can build the save again to compare ids. Coins are
// stored in sixteenths: 12 * 16 units read as 12 coins on the card.
RacerSaveSummary keptSave(std::uint8_t n, const char* name, bool thisDevice = false) {
    RacerSaveSummary summary;
    summary.id = numberedID(n, 7);
    summary.name = name;
    summary.isThisDevice = thisDevice;
    summary.deviceName = thisDevice ? "" : "Attic";
    summary.coinsUnits = 12 * 16;
    summary.completedWins = 3;
    summary.trophies = 1;
    summary.savedAt = Timestamp::fromUnixSeconds(1'797'484'740);
    return summary;
}

RacerKeptBackup keptBackup(std::uint8_t n, const char* name) { return {keptSave(n, name), Timestamp::fromUnixSeconds(1.8e9)}; }

// A racer of this computer with a current save and kept backups.
void keep(FakeSyncViewsHost& host, std::uint8_t racer, const char* name, std::vector<RacerKeptBackup> backups,
          bool listed = true, bool current = true) {
    const Uuid id = numberedID(racer);
    // With listed false the racer has backups but no profile on this computer, so the card must
    // take the heading from elsewhere.
    if (listed) host.profileList.push_back({id, QString::fromUtf8(name)});
    host.keptOrder.push_back(id);
    host.kept[id] = std::move(backups);
    // Adding 100 keeps the current save's id apart from the low numbers used for backups. Without
    // a current save there is nothing to restore over, and Restore is disabled.
    if (current) host.current[id] = keptSave(static_cast<std::uint8_t>(racer + 100), name, true);
}

// The model is declared before the card, so it is built first and destroyed last, and the pointer
// given to bind stays valid for the card's whole life. The host is only borrowed and must outlive
// both.
struct KeptCard {
    explicit KeptCard(FakeSyncViewsHost& host, bool withGrant = true) : model(host) {
        card.setLocale(cardsLocale, QTimeZone::utc());
        card.bind(&model, withGrant ? std::optional(cardsGrant) : std::nullopt);
    }
    QVariantMap section(int i) const { return card.sections()[i].toMap(); }
    // The parameter hides the method of the same name, hence this->.
    QVariantMap row(int section, int i) const { return this->section(section)["backups"].toList()[i].toMap(); }
    SyncViewsModel model;
    KeptBackupsCardPresenter card;
};

TEST(KeptBackupsCard, EntriesAreNamedAndSortedAsTheGrownUpReadsThem) {
    FakeSyncViewsHost empty;
    EXPECT_FALSE(KeptCard(empty).card.shown());  // no header either

    FakeSyncViewsHost host;
    // Racer 10 is added before racer 2 but must come after it: names are sorted without regard to
    // case and with digits read as numbers.
    keep(host, 1, "Racer 10", {keptBackup(1, "Racer 10")});
    keep(host, 2, "racer 2", {keptBackup(2, "racer 2"), keptBackup(3, "racer 2")});
    // Gone from this computer: named after its backup, nothing to restore over.
    keep(host, 3, "Old name", {keptBackup(4, "Zed")}, false, false);
    // Listed with nothing left by the time its backups were read: "Profile", no rows.
    keep(host, 4, "", {}, false, false);
    // Waiting for a choice: its line, and no restore until the choice is made.
    keep(host, 5, "Ann", {keptBackup(5, "Ann")});
    // Set before the card is built, so the card already sees the status when it binds.
    host.statuses[numberedID(5)] = RacerStorage::RacerProfileSyncStatus::needsChoice;
    KeptCard kept(host);
    ASSERT_TRUE(kept.card.shown());
    QStringList headings;
    for (const auto& section : kept.card.sections()) headings << section.toMap()["heading"].toString();
    EXPECT_EQ(headings, (QStringList{"Ann", "Profile", "racer 2", "Racer 10", "Zed"}));

    // Sections are addressed by their sorted position, not by the order in which the host was
    // filled: Ann was added last and is section 0.
    EXPECT_EQ(kept.section(0)["choiceLine"], "Choose a save for Ann first.");
    EXPECT_FALSE(kept.row(0, 0)["restoreEnabled"].toBool());
    EXPECT_TRUE(kept.section(1)["backups"].toList().isEmpty());
    EXPECT_EQ(kept.section(2)["choiceLine"], "");
    EXPECT_EQ(kept.section(2)["headingIdentifier"], "sync.backup.racer 2");
    EXPECT_TRUE(kept.row(2, 1)["restoreEnabled"].toBool());
    // Identifiers end in the row's index counted from zero, so the second backup of racer 2 is
    // number 1.
    EXPECT_EQ(kept.row(2, 1)["restoreIdentifier"], "sync.restore.racer 2.1");
    EXPECT_EQ(kept.row(2, 1)["totalsIdentifier"], "sync.backup.racer 2.1");
    EXPECT_EQ(kept.row(2, 1)["totals"], cardText("12 coins · 3 wins · 1 trophy"));
    EXPECT_EQ(kept.row(2, 1)["from"], "From another device");
    // Zed has a backup but no current save, so the row is shown with Restore disabled.
    EXPECT_FALSE(kept.row(4, 0)["restoreEnabled"].toBool());

    // A disabled Restore asks nothing.
    kept.card.askRestore(4, 0);
    // Section 0 is blocked by the pending choice and section 4 by the lack of a current save;
    // neither may open the question.
    kept.card.askRestore(0, 0);
    EXPECT_FALSE(kept.card.confirming());
}

TEST(KeptBackupsCard, TheQuestionDependsOnWhetherTheCurrentSaveIsADeletion) {
    FakeSyncViewsHost host;
    keep(host, 1, "Mia", {keptBackup(1, "Mia")});
    KeptCard kept(host);
    kept.card.askRestore(0, 0);
    ASSERT_TRUE(kept.card.confirming());
    EXPECT_EQ(kept.card.alertTitle(), "Restore this backup of Mia?");
    EXPECT_EQ(kept.card.alertMessage(),
              cardText("Mia goes back to this save from another device: 12 coins, 3 wins, and 1 trophy. Mia’s current save "
                 "is kept as a backup, so you can switch back later."));
    kept.card.cancelRestore();
    EXPECT_FALSE(kept.card.confirming());
    // Cancelling closes the question without a call to the host.
    EXPECT_TRUE(host.restores.empty());

    host.current[numberedID(1)].isDeleted = true;
    // The test edits the host directly, which tells nobody, so it sends the signal itself to make
    // the card read the data again.
    emit kept.model.changed();
    EXPECT_EQ(kept.section(0)["heading"], cardText("Mia · deleted"));
    kept.card.askRestore(0, 0);
    EXPECT_EQ(kept.card.alertTitle(), "Bring Mia back?");
    // For a deleted save the message leaves out the promise that the current save is kept as a
    // backup.
    EXPECT_EQ(kept.card.alertMessage(), "Mia comes back with this save from another device: 12 coins, 3 wins, and 1 trophy.");
}

TEST(KeptBackupsCard, RestoreOutcomes) {
    // A success is told in one of two places. While other backups remain, the card shows a note;
    // when none are left the card has nothing to show, so the words go to the host's notice. Both
    // failures leave a note and no notice.
    struct Case {
        const char* what;
        bool othersLeft;
        bool deletion;
        bool fails;
        // Hides the constant of the same name inside this struct; false binds the card without a
        // grant.
        bool cardsGrant;
        std::optional<QString> note;
        std::optional<QString> syncNotice;
    };
    const QString restored = cardText("Mia’s backup is restored. The save it replaced is kept as a backup.");
    const QString nothing = "Nothing was restored";
    const Case cases[] = {
        {"backups left", true, false, false, true, restored, std::nullopt},
        {"none left", false, false, false, true, std::nullopt, restored},
        {"a deletion, none left", false, true, false, true, std::nullopt, "Mia is back, with the save from another device."},
        {"store refused", true, false, true, true, nothing, std::nullopt},
        {"visit ended", true, false, false, false, nothing, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure inside the loop.
        SCOPED_TRACE(c.what);
        FakeSyncViewsHost host;
        keep(host, 1, "Mia", {keptBackup(1, "Mia")});
        // A second racer keeps the card filled after the restore. Mia sorts before Ned, so she is
        // section 0 in every row.
        if (c.othersLeft) keep(host, 2, "Ned", {keptBackup(2, "Ned")});
        host.current[numberedID(1)].isDeleted = c.deletion;
        // Read before the restore, because this is the id the request must carry as the head it
        // expects to replace.
        const Uuid head = host.current[numberedID(1)].id;
        if (c.fails) host.failure = [] { throw RacerStorage::StorageError::staleRevision(); };
        // The store keeps the replaced save; this racer's own entry goes when none is left.
        host.afterRestore = [&] {
            // Clearing the order empties the card at the moment the restore succeeds, which sends
            // the words to the host's notice.
            if (!c.othersLeft) host.keptOrder.clear();
        };
        KeptCard kept(host, c.cardsGrant);
        const int section = 0;
        kept.card.askRestore(section, 0);
        kept.card.confirmRestore();
        EXPECT_FALSE(kept.card.confirming());
        // The recorded request is checked only for rows that should succeed; ASSERT stops the test
        // before an empty list is indexed.
        if (!c.fails && c.cardsGrant) {
            ASSERT_EQ(host.restores.size(), 1U);
            EXPECT_EQ(host.restores[0].profileID, numberedID(1));
            EXPECT_EQ(host.restores[0].backupID, keptSave(1, "Mia").id);
            EXPECT_EQ(host.restores[0].expectedHead, head);
        }
        // Turns the optional note into an optional title, so that no note and a wrong title can
        // both be compared with the table.
        EXPECT_EQ(kept.card.note() ? std::optional(kept.card.note()->title) : std::nullopt, c.note);
        EXPECT_EQ(host.notice, c.syncNotice);
        // A refusing store and a missing grant look the same to the reader: one title and one
        // detail text.
        if (c.note == nothing) {
            EXPECT_EQ(kept.card.note()->detail,
                      cardText("Mia’s save changed while this page was open. Look at the backups again, then choose."));
        }
    }
}

// The question holds the racer as it was when Restore was pressed: the restore expects the
// save it was asked about, so a save that changed since is the store's to refuse.
TEST(KeptBackupsCard, TheRestoreExpectsTheSaveTheQuestionWasAskedAbout) {
    FakeSyncViewsHost host;
    keep(host, 1, "Mia", {keptBackup(1, "Mia")});
    const Uuid asked = host.current[numberedID(1)].id;
    KeptCard kept(host);
    kept.card.askRestore(0, 0);
    // The new current save has number 50 where the old one had 101, so the two ids differ and the
    // last check can tell which one was sent.
    host.current[numberedID(1)] = keptSave(50, "Mia", true);
    emit kept.model.changed();
    kept.card.confirmRestore();
    ASSERT_EQ(host.restores.size(), 1U);
    EXPECT_EQ(host.restores[0].expectedHead, asked);
}

// The second argument of numberedID keeps these ids apart from those of saves, which use 7. The 20
// * 16 units read as 20 coins.
RacerStorage::RacerSetAsideProfile setAsideProfile(std::uint8_t n, const char* name) {
    RacerStorage::RacerSetAsideProfile profile;
    profile.id = numberedID(n, 3);
    profile.name = name;
    profile.avatar = "avatar-4";
    profile.coinsUnits = 20 * 16;
    profile.trophies = 2;
    profile.lastPlayed = Timestamp::fromUnixSeconds(1'797'484'740);
    return profile;
}

// Built like KeptCard, with the model ahead of the card that points to it, but always bound with a
// grant.
struct SetAsideCard {
    explicit SetAsideCard(FakeSyncViewsHost& host) : model(host) {
        card.setLocale(cardsLocale, QTimeZone::utc());
        card.bind(&model, cardsGrant);
    }
    QVariantMap account(int i) const { return card.accounts()[i].toMap(); }
    SyncViewsModel model;
    SetAsideCardPresenter card;
};

TEST(SetAsideCard, AccountsAreHeadedByWhereTheyCameFrom) {
    FakeSyncViewsHost none;
    EXPECT_FALSE(SetAsideCard(none).card.shown());

    FakeSyncViewsHost host;
    // Covers three shapes: the local account, an account with neither date nor profiles, and one
    // with both. The local account has a date as well, but its title doesn't show it.
    host.setAside = {
        {"local", true, Timestamp::fromUnixSeconds(1.7e9), {setAsideProfile(1, "Pip")}},
        {"icloud-00000000000000000001", false, std::nullopt, {}},
        {"icloud-00000000000000000002", false, Timestamp::fromUnixSeconds(1'797'484'740), {setAsideProfile(2, "Ola")}},
    };
    SetAsideCard setAside(host);
    ASSERT_TRUE(setAside.card.shown());
    EXPECT_EQ(setAside.card.heading(), "Profiles from another sync account");
    EXPECT_EQ(setAside.account(0)["title"], "Made on this computer before Sync");
    EXPECT_EQ(setAside.account(1)["title"], "Another sync account");
    // An account without profiles keeps its heading and its place in the list, so the indexes of
    // later accounts don't shift.
    EXPECT_TRUE(setAside.account(1)["profiles"].toList().isEmpty());
    // The last-used part is added only when the account has a date; account 1 above has none and
    // shows the plain title.
    EXPECT_EQ(setAside.account(2)["title"].toString(), cardText("Another sync account · last used Dec 17, 2026"));
    const auto pip = setAside.account(0)["profiles"].toList()[0].toMap();
    EXPECT_EQ(pip["nameIdentifier"], "sync.setAside.Pip");
    EXPECT_EQ(pip["copyIdentifier"], "sync.copy.Pip");
    EXPECT_EQ(pip["copyText"], "Copy to this sync account");
    EXPECT_EQ(pip["copyAccessibleName"], "Copy Pip to this sync account");
    EXPECT_EQ(pip["detail"].toString(), cardText("20 coins · 2 trophies · played Dec 17, 2026"));
}

TEST(SetAsideCard, CopyOutcomesAndCancel) {
    FakeSyncViewsHost host;
    host.setAside = {{"icloud-00000000000000000002", false, std::nullopt, {setAsideProfile(2, "Ola")}}};
    SetAsideCard setAside(host);
    setAside.card.askCopy(0, 0);
    ASSERT_TRUE(setAside.card.confirming());
    EXPECT_EQ(setAside.card.alertTitle(), "Copy Ola to this sync account?");
    setAside.card.confirmCopy();
    EXPECT_FALSE(setAside.card.confirming());
    ASSERT_EQ(host.copies.size(), 1U);
    // The copy is identified by the account's key together with the profile's id, not by the name
    // shown.
    EXPECT_EQ(host.copies[0], std::make_pair(std::string("icloud-00000000000000000002"), numberedID(2, 3)));
    EXPECT_EQ(setAside.card.note()->title, "Ola was copied to this sync account. Choose Ola from the profile list to play.");

    // Twice: the store refuses the same id.
    host.failure = [] { throw RacerStorage::StorageError::duplicateID(); };
    // A duplicate id gets a title of its own, and it replaces the success note of the first copy.
    setAside.card.askCopy(0, 0);
    setAside.card.confirmCopy();
    EXPECT_EQ(setAside.card.note()->title, "Ola is already here");

    // Cancel leaves the note.
    setAside.card.askCopy(0, 0);
    // The failure is still set on the host, but cancelling never gets as far as a copy, so the
    // earlier note stays.
    setAside.card.cancelCopy();
    EXPECT_FALSE(setAside.card.confirming());
    EXPECT_EQ(setAside.card.note()->title, "Ola is already here");

    // Anything else, a missing controller included.
    host.failure = [] { throw RacerStorage::StorageError::recoveryRequired(); };
    // An error without wording of its own falls back to the general note, whose detail still names
    // the profile.
    setAside.card.askCopy(0, 0);
    setAside.card.confirmCopy();
    EXPECT_EQ(setAside.card.note()->title, "Nothing was copied");
    EXPECT_EQ(setAside.card.note()->detail, cardText("Ola couldn’t be copied right now. Nothing changed. Please try again later."));
}

}  // namespace
