/*
 * Turns sync states, save summaries and racer file outcomes into the English text and symbol names
 * that the screens show. The functions keep no changing state: the theme, the device word, the
 * time and the locale come in as arguments where a text needs them. Small phrase helpers at the
 * top supply the names of the game, the server, the account and the settings page, and the longer
 * sentences are put together from them. Functions that describe a device share one reading of the
 * save's device name, so phrases, headings and symbols agree about its kind.
 */
#include "RacerUI/RacerSyncWords/RacerSyncWords.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include <QDateTime>

#include "RacerStorage/Cloud/RacerDeviceIdentity.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtDates.h"
#include "RacerUI/Kit/SyncFeatureName.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"

namespace RacerUI::RacerSyncWords {

namespace {

using RacerStorage::RacerProfileSyncStatus;
using RacerStorage::RacerSyncOffReason;
using RacerStorage::RacerSyncWaitReason;

// Joins several lambdas into one object whose call operator is overloaded by case type, for
// std::visit. A status case that no lambda accepts stops the build, so a new case can't be
// forgotten silently. The template arguments are deduced from the braces, which for an aggregate
// like this needs C++20.
template <class... Ts>
struct SyncWordsOverloaded : Ts... {
    using Ts::operator()...;
};

// Plain digits without the locale's grouping, so 1234 stays "1234". Texts that want grouped digits
// use locale.toString instead.
QString decimal(std::int64_t n) { return QString::number(static_cast<qlonglong>(n)); }

QString here(const QString& device) { return QStringLiteral("this ") + device; }

// Only the space theme is tested, here and in meterWord. A further theme would take the second
// wording in both until it gets a branch of its own.
QString app(RacerTheme theme) {
    return theme == RacerTheme::space ? QStringLiteral("Orbit Dash") : QStringLiteral("Kerb Dash");
}

QString meterWord(RacerTheme theme) {
    return theme == RacerTheme::space ? QStringLiteral("Energy") : QStringLiteral("Fuel");
}

// The feature's name and the two phrases made from it.
QString featureName() {
    // Passes the stored length along, so the name needs no terminating zero.
    return QString::fromUtf8(syncFeatureName.data(), static_cast<qsizetype>(syncFeatureName.size()));
}
// Written for the middle of a sentence, in lower case. Titles and sentences that open with it go
// through capitalised.
QString syncServer() { return QStringLiteral("your ") + featureName().toLower() + QStringLiteral(" server"); }
QString syncAccount() { return featureName().toLower() + QStringLiteral(" account"); }
// The empty check comes first because an empty string has no first character to replace. Only that
// character changes; the rest keeps its case.
QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}
// Where a grown-up enters the sync server and account: the saved-data page of Grown-ups.
QString settingsPlace() { return QStringLiteral("Grown-ups, ") + featureName() + QStringLiteral(" and saved data"); }

// The singular belongs to exactly 16 units, the amount worded as one coin. Zero, 8 and 32 units
// all take "coins".
QString coinPhrase(std::int64_t units, const QLocale& locale) {
    return coinAmountText(units, locale) + (units == 16 ? QStringLiteral(" coin") : QStringLiteral(" coins"));
}
// Zero takes the plural, "0 trophies", as it does in winPhrase.
QString trophyPhrase(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 trophy") : decimal(n) + QStringLiteral(" trophies");
}
QString winPhrase(std::int64_t n) { return n == 1 ? QStringLiteral("1 win") : decimal(n) + QStringLiteral(" wins"); }

// The kind of device a save names: the three kinds other devices record, and this build's
// own label, which is a computer.
std::optional<QString> deviceKind(const RacerSaveSummary& save) {
    const std::string& name = save.deviceName;
    if (name == "iPhone" || name == "iPad" || name == "Mac") return QString::fromStdString(name);
    // Mapping the label to computerWord lets a caller that passes computerWord as its device find
    // the two equal, and so say "another" instead of using an article.
    if (name == RacerStorage::RacerDeviceIdentity::linuxLabel) return computerWord;
    // A name outside this list is never shown in a phrase; callers word the empty answer as
    // "another device" or something like it.
    return std::nullopt;
}

// The test is for a small i, which is how iPhone and iPad begin, so they read "an iPhone" and "an
// iPad", while Mac reads "a Mac".
QString article(const QString& kind) { return kind.startsWith(u'i') ? QStringLiteral("an ") : QStringLiteral("a "); }

// Takes the unit in the singular and adds an s for every number but 1: 1 and "hour" give "1 hour
// ago", 3 gives "3 hours ago". The number is written the locale's way, but the words stay English.
QString agoPhrase(std::int64_t n, const char* unit, const QLocale& locale) {
    const QString word = QString::fromLatin1(unit);
    return locale.toString(static_cast<qlonglong>(n)) + u' ' + (n == 1 ? word : word + u's') + QStringLiteral(" ago");
}

// Tiers 1 and 2 have names of their own, and every other value reads as the Gold Cup.
QString cupName(std::int64_t tier) {
    if (tier == 1) return QStringLiteral("Bronze Cup");
    if (tier == 2) return QStringLiteral("Silver Cup");
    return QStringLiteral("Gold Cup");
}

// Gives {1, 0, 2} as "[1, 0, 2]" and an empty list as "[]". comparisonValue uses it to build its
// texts.
QString bracketed(const std::vector<std::int64_t>& values) {
    QStringList parts;
    for (std::int64_t value : values) parts << decimal(value);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

}  // namespace

// --- Small helpers ---------------------------------------------------------------------------

QString listPhrase(const QStringList& items) {
    if (items.isEmpty()) return {};
    if (items.size() == 1) return items.front();
    if (items.size() == 2) return items[0] + QStringLiteral(" and ") + items[1];
    // From three items on, the last one follows a comma and "and": a, b and c become "a, b, and
    // c". The shorter lists return earlier because they take no comma.
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") + items.back();
}

QString numberWord(std::int64_t n) {
    // Only 2 to 5 are spelled out. One, zero and anything from 6 up come back as digits.
    switch (n) {
        case 2: return QStringLiteral("two");
        case 3: return QStringLiteral("three");
        case 4: return QStringLiteral("four");
        case 5: return QStringLiteral("five");
        default: return decimal(n);
    }
}

std::optional<QString> countPhrase(std::int64_t count, const QString& noun) {
    // No phrase for zero lets a caller leave the part out, as trophyLine does. Otherwise 1 gives
    // "1 Bronze Cup" and 2 gives "2 Bronze Cups", so the noun must be one that takes a plain s.
    if (count == 0) return std::nullopt;
    if (count == 1) return QStringLiteral("1 ") + noun;
    return decimal(count) + u' ' + noun + u's';
}

QString relativeTime(Timestamp date, Timestamp now, const QLocale& locale, const QTimeZone& zone) {
    const double seconds = now.secondsSinceReference - date.secondsSinceReference;
    // Written as a negated test so that a date later than now, which gives a negative span, and a
    // span that is not a number both read "just now". Exactly 60 seconds is already a minute.
    if (!(seconds >= 60)) return QStringLiteral("just now");
    // The cast drops the fraction, so 119 seconds are still "1 minute ago" and 3599 seconds are
    // "59 minutes ago".
    if (seconds < 3600) return agoPhrase(static_cast<std::int64_t>(seconds / 60), "minute", locale);
    if (seconds < 86400) return agoPhrase(static_cast<std::int64_t>(seconds / 3600), "hour", locale);
    // From 24 hours on, calendar dates in the given zone count, not elapsed time. Something from
    // Monday at 23:00 seen on Wednesday at 00:00 is 25 hours old, yet two dates back, so it reads
    // "2 days ago".
    const QDate then = qtDateTime(date, zone).date();
    const QDate today = qtDateTime(now, zone).date();
    const std::int64_t days = then.daysTo(today);
    // Also catches 0: on a day lengthened to 25 hours by a clock change, 24 hours can pass within
    // a single date.
    if (days <= 1) return QStringLiteral("yesterday");
    if (days < 7) return agoPhrase(days, "day", locale);
    // Whole weeks, rounded down: 7 to 13 days are "last week", 14 days are "2 weeks ago" and 34
    // days are "4 weeks ago".
    if (days < 35) {
        const std::int64_t weeks = days / 7;
        return weeks == 1 ? QStringLiteral("last week") : agoPhrase(weeks, "week", locale);
    }
    std::int64_t months = (today.year() - then.year()) * 12 + (today.month() - then.month());
    // A month counts only once its day has been reached. From 15 January to 14 March the
    // subtraction gives 2, and as 14 is before 15 it drops to 1, "last month".
    if (today.day() < then.day()) --months;
    if (months < 12) return months <= 1 ? QStringLiteral("last month") : agoPhrase(months, "month", locale);
    // Whole years, rounded down: 12 to 23 months read "last year" and 24 months read "2 years
    // ago".
    const std::int64_t years = months / 12;
    return years == 1 ? QStringLiteral("last year") : agoPhrase(years, "year", locale);
}

QString formattedDate(Timestamp date, const QLocale& locale, const QTimeZone& zone,
                      std::optional<QLocale::FormatType> timeStyle) {
    // The locale's long date without the weekday and with the abbreviated month: "MMM d, yyyy"
    // in English, "d. MMM yyyy" in German.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    // The three forms cover a weekday in front with a comma, in front with only a space, and at
    // the end after a comma. The English "dddd, MMMM d, yyyy" loses its first part here and
    // becomes "MMM d, yyyy" with the next step. A pattern without a weekday passes unchanged.
    pattern.remove(QStringLiteral("dddd, ")).remove(QStringLiteral("dddd ")).remove(QStringLiteral(", dddd"));
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    const QDateTime moment = qtDateTime(date, zone);
    // The pattern is trimmed because taking out the weekday can leave a space at either end.
    QString text = locale.toString(moment.date(), pattern.trimmed());
    if (timeStyle) {
        // No-break spaces inside the time keep "5:19 AM" on one line when a card wraps the date;
        // the line may still break after the date's comma.
        QString time = locale.toString(moment.time(), *timeStyle);
        time.replace(u' ', QChar::Nbsp);
        text += QStringLiteral(", ") + time;
    }
    return text;
}

QString shortDateTime(Timestamp date, const QLocale& locale, const QTimeZone& zone) {
    return formattedDate(date, locale, zone, QLocale::ShortFormat);
}

QString shortDate(Timestamp date, const QLocale& locale, const QTimeZone& zone) {
    return formattedDate(date, locale, zone, std::nullopt);
}

// --- Devices -------------------------------------------------------------------------------

QString devicePhrase(const RacerSaveSummary& save, const QString& device) {
    const auto kind = deviceKind(save);
    // Whether the save is from this device is settled first, so a name that deviceKind doesn't
    // know still reads "this" with the caller's own word. For other saves, with "Mac" as the
    // device, a Mac reads "another Mac" and an iPad reads "an iPad".
    if (save.isThisDevice) return QStringLiteral("this ") + kind.value_or(device);
    if (!kind) return QStringLiteral("another device");
    if (*kind == device) return QStringLiteral("another ") + *kind;
    return article(*kind) + *kind;
}

QString deviceHeading(const RacerSaveSummary& save, const QString& device) {
    // Makes the same choices as devicePhrase, in the form of a heading: capitalised, and with a
    // different kind of device standing alone, "iPad" rather than "an iPad". A change to the order
    // of the tests belongs in both.
    const auto kind = deviceKind(save);
    if (save.isThisDevice) return QStringLiteral("This ") + kind.value_or(device);
    if (!kind) return QStringLiteral("Another device");
    if (*kind == device) return QStringLiteral("Another ") + *kind;
    return *kind;
}

QString deviceSymbol(const RacerSaveSummary& save, const QString& device) {
    const auto kind = deviceKind(save);
    // The recognised kind wins, then the caller's word for this device, then the raw recorded
    // name. That raw name matches no iPhone, iPad or Mac test below, as deviceKind would have
    // recognised those, so it normally ends at the general symbol.
    const QString name = kind ? *kind : save.isThisDevice ? device : QString::fromStdString(save.deviceName);
    if (name == QLatin1String("iPhone")) return QStringLiteral("iphone");
    if (name == QLatin1String("iPad")) return QStringLiteral("ipad");
    if (name == QLatin1String("Mac") || name == computerWord) return QStringLiteral("laptopcomputer");
    return QStringLiteral("rectangle.on.rectangle");
}

QString saveOwnerPhrase(const RacerSaveSummary& save, const QString& device) {
    const auto kind = deviceKind(save);
    // The possessive is kept for this device and for another of the same kind, "the other Mac’s
    // save", while a different kind is used like an adjective, "the iPad save".
    if (save.isThisDevice) return devicePhrase(save, device) + QStringLiteral("’s save");
    if (!kind) return QStringLiteral("the other device’s save");
    if (*kind == device) return QStringLiteral("the other ") + *kind + QStringLiteral("’s save");
    return QStringLiteral("the ") + *kind + QStringLiteral(" save");
}

QString devicesPhrase(std::span<const RacerSaveSummary> saves, const QString& device) {
    QStringList phrases;
    // Two passes over the saves put this device first whatever its place in the list. Within each
    // pass the saves keep their order.
    for (bool thisDevice : {true, false}) {
        for (const RacerSaveSummary& save : saves) {
            if (save.isThisDevice == thisDevice) phrases << devicePhrase(save, device);
        }
    }
    // Devices are named only if there are at least two and no two phrases are the same. Saves from
    // two iPads would otherwise read "an iPad and an iPad"; the set then holds one entry against
    // two phrases, and the text becomes "two devices".
    const std::set<QString> distinct(phrases.begin(), phrases.end());
    if (phrases.size() >= 2 && distinct.size() == static_cast<std::size_t>(phrases.size())) return listPhrase(phrases);
    // The floor of 2 keeps the plural correct for an empty list or a single save. Three saves of
    // which two share a phrase read "three devices".
    return numberWord(std::max<std::int64_t>(static_cast<std::int64_t>(saves.size()), 2)) + QStringLiteral(" devices");
}

// --- Sync status -----------------------------------------------------------------------------

RacerSyncLine statusLine(const RacerStorage::RacerSyncStatus& status, RacerTheme theme, const QString& device,
                         Timestamp now, const QLocale& locale) {
    namespace Case = RacerStorage::RacerSyncStatusCase;
    // Has no closing stop, because each use goes on from it: with ". ", with " only" or with " and
    // will sync".
    const QString savedHere = QStringLiteral("Progress is saved on ") + here(device);
    // std::visit needs the same return type from every lambda, so each branch builds a full
    // RacerSyncLine, with no detail for the one-line states.
    return std::visit(
        SyncWordsOverloaded{
            [&](const Case::UpToDate& upToDate) {
                return RacerSyncLine{QStringLiteral("checkmark.icloud"),
                                     QStringLiteral("Up to date, synced ") + relativeTime(upToDate.at, now, locale),
                                     std::nullopt};
            },
            [&](const Case::Waiting& waiting) {
                // Carries its own leading space and closing stop, as in " Last synced 5 minutes
                // ago.", and is empty if there was no earlier sync. The branches below can
                // therefore append it without a test.
                const QString lastSynced =
                    waiting.lastSynced
                        ? QStringLiteral(" Last synced ") + relativeTime(*waiting.lastSynced, now, locale) + u'.'
                        : QString();
                // There is no default label, so a compiler that checks switches over enums can
                // point out a reason added later. The empty line after the switch is only for a
                // value that none of the labels match.
                switch (waiting.reason) {
                    case RacerSyncWaitReason::network:
                        return RacerSyncLine{QStringLiteral("wifi.slash"), QStringLiteral("Waiting for the network"),
                                             savedHere + QStringLiteral(" and will sync when it’s back online.") +
                                                 lastSynced};
                    case RacerSyncWaitReason::iCloudFull:
                        return RacerSyncLine{QStringLiteral("exclamationmark.icloud"),
                                             capitalised(syncServer()) + QStringLiteral(" is full"),
                                             savedHere + QStringLiteral(". Free up space on ") + syncServer() +
                                                 QStringLiteral(" to keep syncing.") + lastSynced};
                    case RacerSyncWaitReason::iCloudBusy:
                        return RacerSyncLine{QStringLiteral("hourglass"),
                                             capitalised(syncServer()) + QStringLiteral(" is busy"),
                                             savedHere + QStringLiteral(". ") + app(theme) +
                                                 QStringLiteral(" will try again shortly.") + lastSynced};
                    case RacerSyncWaitReason::iCloudUnavailable:
                        return RacerSyncLine{QStringLiteral("exclamationmark.icloud"),
                                             capitalised(syncServer()) + QStringLiteral(" is unavailable right now"),
                                             savedHere + QStringLiteral(". If this lasts, check ") + syncServer() +
                                                 QStringLiteral(" and account in ") + settingsPlace() + u'.' +
                                                 lastSynced};
                }
                return RacerSyncLine{};
            },
            [&](const Case::Checking&) {
                return RacerSyncLine{QStringLiteral("icloud"), QStringLiteral("Checking ") + syncServer() + u'…',
                                     std::nullopt};
            },
            [&](const Case::Syncing&) {
                return RacerSyncLine{QStringLiteral("arrow.triangle.2.circlepath.icloud"),
                                     QStringLiteral("Syncing with ") + syncServer() + u'…', std::nullopt};
            },
            [&](const Case::Off& off) {
                // Each reason says that progress is saved here only, in contrast to the waiting
                // texts, which expect syncing to go on. The presenter gives local-only racers no
                // row while sync is off, so this line has to carry that news.
                switch (off.reason) {
                    case RacerSyncOffReason::noAccount:
                        return RacerSyncLine{QStringLiteral("icloud.slash"),
                                             QStringLiteral("Not syncing: ") + featureName() + QStringLiteral(" is off"),
                                             savedHere + QStringLiteral(" only. To sync, enter ") + syncServer() +
                                                 QStringLiteral(" and account in ") + settingsPlace() + u'.'};
                    case RacerSyncOffReason::restricted:
                        return RacerSyncLine{QStringLiteral("lock.icloud"),
                                             featureName() + QStringLiteral(" isn’t allowed for ") + app(theme),
                                             capitalised(syncServer()) +
                                                 QStringLiteral(" doesn’t let this account keep saves there. ") +
                                                 savedHere + QStringLiteral(" only.")};
                    case RacerSyncOffReason::disabled:
                        return RacerSyncLine{QStringLiteral("icloud.slash"), QStringLiteral("Syncing is off in this version"),
                                             savedHere + QStringLiteral(" only.")};
                }
                return RacerSyncLine{};
            },
        },
        status);
}

std::optional<RacerSyncLine> profileStatusLine(RacerProfileSyncStatus status, const QString& name, RacerTheme theme,
                                               const QString& device) {
    switch (status) {
        case RacerProfileSyncStatus::upToDate:
        // Neither state gets a row text: one needs no words, and choiceLine holds the wording for
        // a save that has to be chosen.
        case RacerProfileSyncStatus::needsChoice: return std::nullopt;
        case RacerProfileSyncStatus::localOnly:
            return RacerSyncLine{QStringLiteral("internaldrive"), name + QStringLiteral(": on ") + here(device) + QStringLiteral(" only"),
                                 name + QStringLiteral("’s progress is saved on ") + here(device) +
                                     QStringLiteral(". It will sync when ") + syncServer() + QStringLiteral(" is available.")};
        case RacerProfileSyncStatus::waitingToSend:
            return RacerSyncLine{QStringLiteral("arrow.up.circle"), name + QStringLiteral(": waiting to send"),
                                 name + QStringLiteral("’s latest progress is saved on ") + here(device) +
                                     QStringLiteral(" and will go to ") + syncServer() + QStringLiteral(" shortly.")};
        // Meant for a racer that is on this device and can still be played, as the last sentence
        // says. Profiles that can't be seen until the game is updated are counted in
        // updateNeededLine instead.
        case RacerProfileSyncStatus::needsUpdate:
            return RacerSyncLine{QStringLiteral("arrow.down.app"), name + QStringLiteral(": update ") + app(theme),
                                 QStringLiteral("Another device has a newer version of ") + app(theme) +
                                     QStringLiteral(". Update ") + app(theme) + QStringLiteral(" on ") + here(device) +
                                     QStringLiteral(" to keep syncing ") + name + QStringLiteral(". ") + name +
                                     QStringLiteral(" still plays here.")};
        case RacerProfileSyncStatus::waitingForHistory:
            return RacerSyncLine{QStringLiteral("arrow.down.circle"), name + QStringLiteral(": getting the latest save"),
                                 QStringLiteral("A newer save from another device is still arriving. ") + name +
                                     QStringLiteral("’s new progress waits until it’s here.")};
    }
    return std::nullopt;
}

std::optional<RacerSyncLine> updateNeededLine(std::int64_t count, RacerTheme theme, const QString& device) {
    // Zero and negative counts give no line at all, which is what makes showsUpdateLine false on
    // the card.
    if (count < 1) return std::nullopt;
    // Steers the noun, the verb and both pronouns, so that they agree: "1 profile needs", "It
    // was", "see it" against "2 profiles need", "They were", "see them".
    const bool one = count == 1;
    return RacerSyncLine{
        QStringLiteral("arrow.down.app"),
        one ? QStringLiteral("1 profile needs an update") : decimal(count) + QStringLiteral(" profiles need an update"),
        (one ? QStringLiteral("It was") : QStringLiteral("They were")) + QStringLiteral(" made with a newer version of ") +
            app(theme) + QStringLiteral(" on another device. Update ") + app(theme) + QStringLiteral(" on ") +
            here(device) + QStringLiteral(" to see ") + (one ? QStringLiteral("it") : QStringLiteral("them")) + u'.'};
}

RacerSyncLine accountNoticeLine(const RacerStorage::RacerAccountNotice& notice, const QString& device) {
    namespace Case = RacerStorage::RacerAccountNoticeCase;
    return std::visit(
        SyncWordsOverloaded{
            [&](const Case::AdoptedLocalProfiles& adopted) {
                // One flag keeps four places in step. For a count of 3 the detail opens with "All
                // 3 will sync", for a count of 1 with "It will sync".
                const bool one = adopted.count == 1;
                return RacerSyncLine{
                    QStringLiteral("checkmark.icloud"),
                    (one ? QStringLiteral("Your profile on ") : QStringLiteral("Your profiles on ")) + here(device) +
                        (one ? QStringLiteral(" is now saved on ") : QStringLiteral(" are now saved on ")) + syncServer(),
                    (one ? QStringLiteral("It") : QStringLiteral("All ") + decimal(adopted.count)) +
                        QStringLiteral(" will sync with your other devices that use the same ") + syncAccount() +
                        QStringLiteral(". The original copy stays on ") + here(device) + QStringLiteral(" too.")};
            },
            [&](const Case::SwitchedAccount&) {
                // The last sentence says "below", so this note has to stand above the list of
                // set-aside profiles.
                return RacerSyncLine{
                    QStringLiteral("person.2.circle"),
                    QStringLiteral("Profiles from another ") + syncAccount() + QStringLiteral(" are set aside on ") +
                        here(device),
                    QStringLiteral("A different ") + syncAccount() +
                        QStringLiteral(" is signed in, so its profiles are showing. The earlier profiles stay on ") +
                        here(device) +
                        QStringLiteral(", unchanged, and come back when that account signs in again. You can copy "
                                       "one to this account below.")};
            },
            [&](const Case::ReturnedToAccount&) {
                return RacerSyncLine{QStringLiteral("arrow.uturn.backward.circle"),
                                     QStringLiteral("Welcome back: this ") + syncAccount() +
                                         QStringLiteral("’s profiles are back"),
                                     QStringLiteral("Profiles from the other ") + syncAccount() +
                                         QStringLiteral(" are set aside on ") + here(device) + QStringLiteral(", unchanged.")};
            },
        },
        notice);
}

// --- Save choice -----------------------------------------------------------------------------

RacerSyncLine choiceLine(const QString& name, std::span<const RacerSaveSummary> saves, const QString& device) {
    // devicesPhrase names at least two devices even for an empty list, so "before they could sync"
    // stays grammatical.
    return RacerSyncLine{QStringLiteral("rectangle.on.rectangle"), QStringLiteral("Choose a save for ") + name,
                         name + QStringLiteral(" was played on ") + devicesPhrase(saves, device) +
                             QStringLiteral(" before they could sync. ") + name + QStringLiteral(" is paused on ") +
                             here(device) + QStringLiteral(" until you choose. Other profiles play as usual.")};
}

QString choiceExplanation(const QString& name, std::span<const RacerSaveSummary> saves, RacerTheme theme,
                          const QString& device) {
    // The number counts all the saves, including the one to be chosen. Two saves leave one other,
    // "The other is kept as a backup"; three leave two, so the plural begins at 3.
    const bool few = saves.size() < 3;
    return name + QStringLiteral(" was played on ") + devicesPhrase(saves, device) +
           QStringLiteral(" before they could sync, so there are ") +
           numberWord(static_cast<std::int64_t>(saves.size())) + QStringLiteral(" different saves. Choose the one ") +
           name + QStringLiteral(" keeps playing. ") +
           (few ? QStringLiteral("The other is kept as a backup") : QStringLiteral("The others are kept as backups")) +
           QStringLiteral(" on ") + here(device) + QStringLiteral(", and you can restore ") +
           (few ? QStringLiteral("it") : QStringLiteral("them")) +
           QStringLiteral(" later in Grown-ups. Coins and ") + meterWord(theme) +
           QStringLiteral(" are never added together.");
}

QString comparisonValue(Row row, const RacerSaveSummary& save) {
    // These texts are for telling saves apart, as differenceLine does, and use raw units and ids
    // without a locale. Wording meant for people is in rowValue, so a change to the display there
    // doesn't alter what counts as a difference.
    switch (row) {
        case Row::coins: return decimal(save.coinsUnits);
        // Keeps the amount uncapped, unlike rowValue: 20 units in a meter of 16 give "20/16" here.
        case Row::meter: return decimal(save.meterUnits) + u'/' + decimal(save.meterSizeUnits);
        case Row::showdowns: return decimal(save.completedWins);
        case Row::vehicles: {
            QStringList vehicles;
            for (const auto& vehicle : save.vehicles) {
                // The upgrade levels are part of the text, so the same vehicle with different
                // upgrades counts as a difference. So does the same set of vehicles listed in
                // another order.
                vehicles << QString::fromStdString(vehicle.id) + u':' + bracketed(vehicle.upgradeLevels);
            }
            return vehicles.join(u',');
        }
        // Saves with equal trophies but different cups still differ, as "5:[1]" and "5:[1, 2]" do.
        case Row::trophies: return decimal(save.trophies) + u':' + bracketed(save.cups);
        case Row::race: return save.hasActiveRace ? QStringLiteral("true") : QStringLiteral("false");
        case Row::problems: return decimal(save.problemsAnswered);
    }
    return {};
}

QString differenceLine(std::span<const RacerSaveSummary> saves, RacerTheme theme) {
    QStringList labels;
    for (Row row : allRows) {
        std::set<QString> values;
        for (const RacerSaveSummary& save : saves) values.insert(comparisonValue(row, save));
        // More than one distinct text means that at least two saves disagree on this row. The
        // meter's name keeps its capital, while the other labels are lowered to fit into the
        // sentence. Labels follow the order of allRows.
        if (values.size() > 1) labels << (row == Row::meter ? meterWord(theme) : rowLabel(row, theme).toLower());
    }
    // Reached when no row differs, which includes an empty list and a single save, as one text
    // can't disagree with itself.
    if (labels.isEmpty()) {
        return QStringLiteral("These saves have the same coins, ") + meterWord(theme) +
               QStringLiteral(", showdowns, vehicles, and trophies.");
    }
    return QStringLiteral("What’s different: ") + listPhrase(labels) + u'.';
}

QString rowLabel(Row row, RacerTheme theme) {
    switch (row) {
        case Row::coins: return QStringLiteral("Coins");
        case Row::meter: return meterWord(theme);
        case Row::showdowns: return QStringLiteral("Showdowns");
        case Row::vehicles: return QStringLiteral("Vehicles");
        case Row::trophies: return QStringLiteral("Trophies");
        case Row::race: return QStringLiteral("Unfinished race");
        case Row::problems: return QStringLiteral("Problems answered");
    }
    return {};
}

QString rowValue(Row row, const RacerSaveSummary& save, const VehicleName& vehicleName, const QLocale& locale) {
    switch (row) {
        case Row::coins: return coinAmountText(save.coinsUnits, locale);
        case Row::meter:
            // The amount is capped at the meter's size, so 20 units in a meter of 16 show as the
            // same amount on both sides of "of" and never as more than full.
            return coinAmountText(std::min(save.meterUnits, save.meterSizeUnits), locale) + QStringLiteral(" of ") +
                   coinAmountText(save.meterSizeUnits, locale);
        case Row::showdowns: return showdownProgress(save);
        case Row::vehicles: {
            if (save.vehicles.empty()) return QStringLiteral("None yet");
            QStringList names;
            for (const auto& vehicle : save.vehicles) {
                // Without a naming function the raw id stands in, so the list keeps one entry for
                // each vehicle.
                names << (vehicleName ? vehicleName(vehicle.id) : QString::fromStdString(vehicle.id));
            }
            return names.join(QStringLiteral(", "));
        }
        case Row::trophies: return trophyLine(save);
        case Row::race: return save.hasActiveRace ? QStringLiteral("Waiting to finish") : QStringLiteral("None");
        // Grouped in the locale's way for reading, where comparisonValue uses bare digits for the
        // same number.
        case Row::problems: return locale.toString(static_cast<qlonglong>(save.problemsAnswered));
    }
    return {};
}

QString showdownProgress(const RacerSaveSummary& save) {
    const std::int64_t perSeason = RavuzUzov::SeasonRules::standard().showdownsPerSeason;
    // A negative count is treated as 0 so that the division and the remainder below both give at
    // least 1.
    const std::int64_t n = std::max<std::int64_t>(save.completedWins, 0);
    // Both results count from 1. With 12 showdowns to a season, 14 wins give 14 / 12 + 1 = season
    // 2 and 14 % 12 + 1 = showdown 3. Exactly 12 wins already point at season 2, showdown 1.
    const std::int64_t season = n / perSeason + 1;
    const std::int64_t next = n % perSeason + 1;
    const QString wins = winPhrase(save.completedWins);
    // The first season is not named; later ones are, in place of the "of 12" ending.
    if (season == 1) return wins + QStringLiteral(" · next: Showdown ") + decimal(next) + QStringLiteral(" of 12");
    return wins + QStringLiteral(" · next: Season ") + decimal(season) + QStringLiteral(", Showdown ") + decimal(next);
}

QString trophyLine(const RacerSaveSummary& save) {
    QString line = trophyPhrase(save.trophies);
    const auto& counts = save.cupCounts;
    // Once any kind of cup has been won twice, all kinds are shown by number. Two bronze, one
    // silver and no season cup give "2 Bronze Cups, 1 Silver Cup", as countPhrase returns nothing
    // for zero.
    if (counts.bronze >= 2 || counts.silver >= 2 || counts.champion >= 2) {
        QStringList parts;
        for (const auto& part : {countPhrase(counts.bronze, QStringLiteral("Bronze Cup")),
                                 countPhrase(counts.silver, QStringLiteral("Silver Cup")),
                                 countPhrase(counts.champion, QStringLiteral("season cup"))}) {
            if (part) parts << *part;
        }
        return line + QStringLiteral(" · ") + parts.join(QStringLiteral(", "));
    }
    // With no repeated cup, each tier in the list is named without a number, in list order. A save
    // without cups shows just its trophies.
    if (!save.cups.empty()) {
        QStringList names;
        for (std::int64_t tier : save.cups) names << cupName(tier);
        return line + QStringLiteral(" · ") + names.join(QStringLiteral(", "));
    }
    return line;
}

QString saveTotals(const RacerSaveSummary& save, bool asList, const QLocale& locale) {
    const QStringList parts{coinPhrase(save.coinsUnits, locale), winPhrase(save.completedWins),
                            trophyPhrase(save.trophies)};
    // The same three parts serve two places: joined with commas and "and" inside a sentence, as
    // restoreMessage needs, or split by middle dots on a line of their own.
    return asList ? listPhrase(parts) : parts.join(QStringLiteral(" · "));
}

// --- Paused screens --------------------------------------------------------------------------

QString pausedHeadline(std::span<const RacerSaveSummary> saves, const QString& device) {
    // Fewer than two saves can't name two devices, so the headline falls back to fixed words.
    if (saves.size() < 2) return QStringLiteral("You played on two devices!");
    return QStringLiteral("You played on ") + devicesPhrase(saves, device) + u'!';
}

QStringList upgradePhrases(std::span<const std::int64_t> levels) {
    // The position is the only link between a name and its level, so this order must match the
    // order of the levels handed in. The array is static and is built once, on the first call.
    static const std::array<QString, 4> strengths = {QStringLiteral("Top speed"), QStringLiteral("Acceleration"),
                                                     QStringLiteral("Handling"), QStringLiteral("Ruggedness")};
    QStringList phrases;
    // Stops at the shorter of the two lists: levels {2, 0} give "Top speed 2" and "Acceleration
    // 0", and a fifth level would be left out.
    for (std::size_t i = 0; i < strengths.size() && i < levels.size(); ++i)
        phrases.append(strengths[i] + QLatin1Char(' ') + QString::number(levels[i]));
    return phrases;
}

QString pausedAskLine(RacerTheme theme) {
    return QStringLiteral("Ask a grown-up to pick which game to keep. Then you can ") +
           (theme == RacerTheme::space ? QStringLiteral("blast off") : QStringLiteral("hit the road")) +
           QStringLiteral(" again!");
}

// --- Set-aside racers and kept backups -------------------------------------------------------

QString setAsideExplanation(const QString& device) {
    // The text promises that these profiles stay unchanged and are not sent to this account, so it
    // has to change along with any sync rule that alters this.
    return QStringLiteral("These profiles belong to a different ") + syncAccount() +
           QStringLiteral(". They stay on ") + here(device) +
           QStringLiteral(", unchanged, and are never sent to this account. Copying one makes a new profile in this "
                          "account; the original stays as it is.");
}

QString setAsideProfileDetail(const RacerStorage::RacerSetAsideProfile& profile, const QLocale& locale,
                              const QTimeZone& zone) {
    return coinPhrase(profile.coinsUnits, locale) + QStringLiteral(" · ") + trophyPhrase(profile.trophies) +
           QStringLiteral(" · played ") + shortDate(profile.lastPlayed, locale, zone);
}

QString copyConfirmation(const QString& name, const QString& device) {
    return QStringLiteral("This makes a new copy of ") + name +
           QStringLiteral(" in this account, with the same coins, vehicles, and trophies. The original stays set "
                          "aside on ") +
           here(device) + QStringLiteral(", unchanged.");
}

QString restoreQuestion(const QString& name, bool bringBack) {
    // The same flag chooses the wording in restoreMessage and restoredMessage. A caller must pass
    // one value to all three, or the question and its outcome will tell different stories.
    return bringBack ? QStringLiteral("Bring ") + name + QStringLiteral(" back?")
                     : QStringLiteral("Restore this backup of ") + name + u'?';
}

QString restoreBackupTitle(const RacerSaveSummary& save, const QString& name, const QString& device,
                           const QLocale& locale, const QTimeZone& zone) {
    // The time is included as well as the date, which tells apart two backups saved by one device
    // on the same day.
    return QStringLiteral("Restore ") + name + QStringLiteral("’s backup from ") + devicePhrase(save, device) +
           QStringLiteral(", saved ") + shortDateTime(save.savedAt, locale, zone);
}

QString setAsideHeading() { return QStringLiteral("Profiles from another ") + syncAccount(); }

QString setAsideAccountTitle(const RacerStorage::RacerSetAsideAccount& account, const QString& device,
                             const QLocale& locale, const QTimeZone& zone) {
    // Local-only profiles have no account to name, so they return before the "last used" part,
    // even if a date is set.
    if (account.isLocalOnly) return QStringLiteral("Made on ") + here(device) + QStringLiteral(" before ") + featureName();
    QString title = QStringLiteral("Another ") + syncAccount();
    if (account.lastActive) title += QStringLiteral(" · last used ") + shortDate(*account.lastActive, locale, zone);
    return title;
}

QString copyButtonTitle() { return QStringLiteral("Copy to this ") + syncAccount(); }

QString copyAccessibleName(const QString& name) {
    // Puts the racer's name into the spoken label, because copyButtonTitle is the same text for
    // each racer and could not tell the buttons apart by ear.
    return QStringLiteral("Copy ") + name + QStringLiteral(" to this ") + syncAccount();
}

// Built from the accessible name, so the question and the button that leads to it stay worded
// alike.
QString copyQuestion(const QString& name) { return copyAccessibleName(name) + u'?'; }

RacerSyncLine copiedNote(const QString& name) {
    // The whole message is in the title and there is no detail, unlike the two notes that follow,
    // which put a short title above their explanation.
    return {QStringLiteral("checkmark.circle"),
            name + QStringLiteral(" was copied to this ") + syncAccount() + QStringLiteral(". Choose ") + name +
                QStringLiteral(" from the profile list to play."),
            std::nullopt};
}

RacerSyncLine alreadyCopiedNote(const QString& name) {
    return {QStringLiteral("info.circle"), name + QStringLiteral(" is already here"),
            name + QStringLiteral(" was already copied to this ") + syncAccount() +
                QStringLiteral(", so there’s nothing more to copy. Look for ") + name +
                QStringLiteral(" in the profile list.")};
}

RacerSyncLine nothingCopiedNote(const QString& name) {
    return {QStringLiteral("info.circle"), QStringLiteral("Nothing was copied"),
            name + QStringLiteral(" couldn’t be copied right now. Nothing changed. Please try again later.")};
}

QString keptBackupsHeading() { return QStringLiteral("Kept backups"); }

QString keptBackupsExplanation() {
    return QStringLiteral(
        "When a profile was played on two devices, the save you didn’t choose is kept here. So is a profile’s offline "
        "play if the profile was deleted on another device. Restoring a backup keeps the current save as a backup too, "
        "so nothing is lost.");
}

QString choiceFirstLine(const QString& name) { return QStringLiteral("Choose a save for ") + name + QStringLiteral(" first."); }

QString restoreMessage(const RacerSaveSummary& backup, const QString& name, bool bringBack, const QString& device,
                       const QLocale& locale) {
    const QString totals = saveTotals(backup, true, locale);
    // Bringing a racer back leaves out the promise about the current save. That promise belongs to
    // the other case, where the restored save takes the place of an existing one.
    if (bringBack)
        return name + QStringLiteral(" comes back with this save from ") + devicePhrase(backup, device) +
               QStringLiteral(": ") + totals + u'.';
    return name + QStringLiteral(" goes back to this save from ") + devicePhrase(backup, device) + QStringLiteral(": ") +
           totals + QStringLiteral(". ") + name +
           QStringLiteral("’s current save is kept as a backup, so you can switch back later.");
}

QString restoredMessage(const RacerSaveSummary& backup, const QString& name, bool bringBack, const QString& device) {
    // Follows the same split as restoreMessage: only a restore over an existing save mentions the
    // save that was replaced.
    if (bringBack) return name + QStringLiteral(" is back, with the save from ") + devicePhrase(backup, device) + u'.';
    return name + QStringLiteral("’s backup is restored. The save it replaced is kept as a backup.");
}

RacerSyncLine nothingRestoredNote(const QString& name) {
    return {QStringLiteral("info.circle"), QStringLiteral("Nothing was restored"),
            name + QStringLiteral("’s save changed while this page was open. Look at the backups again, then choose.")};
}

// --- Racer files -----------------------------------------------------------------------------

QString trophiesAndCoins(std::int64_t trophies, std::int64_t coinsUnits, const QLocale& locale) {
    // Groups the digits by locale, so an English reader sees "1,234 trophies", where trophyPhrase
    // would give "1234 trophies".
    QString line = locale.toString(static_cast<qlonglong>(trophies));
    line += trophies == 1 ? QStringLiteral(" trophy") : QStringLiteral(" trophies");
    line += QStringLiteral(" · ");
    line += coinPhrase(coinsUnits, locale);
    return line;
}

QString sendIntro(RacerTheme theme) {
    return QStringLiteral("Send a racer as a file, by email, a chat app, or a USB stick. On the other device, open "
                          "the file and ") +
           app(theme) + QStringLiteral(" adds the racer, or updates it if it’s already there.");
}

std::array<SendStep, 3> sendSteps(RacerTheme theme) {
    // The order of the array is the order in which the steps are followed, beginning on the
    // sending device and ending on the receiving one. The return type fixes the number at three,
    // so another step means changing it too.
    return {SendStep{QStringLiteral("square.and.arrow.up"),
                     QStringLiteral("Click Save as a file…, then move the file to the other device by email, a chat "
                                    "app, or a USB stick.")},
            SendStep{QStringLiteral("hand.tap"),
                     QStringLiteral("On the other device, open the file. It opens in ") + app(theme) + u'.'},
            SendStep{QStringLiteral("checkmark.circle"),
                     QStringLiteral("Click Add or Update. A newer save replaces an older one, and the older save is "
                                    "kept as a backup.")}};
}

QString openFileHint(const QString& device) {
    return QStringLiteral("Open a racer file from your files to add it to ") + here(device) + u'.';
}

QString earlierSaveKeptNote(const QString& device) {
    // Takes the page's name from settingsPlace, as the sync status texts do, so a renamed page is
    // corrected in one spot.
    return QStringLiteral("The earlier save on ") + here(device) + QStringLiteral(" is kept as a backup in ") +
           settingsPlace() + u'.';
}

QString fileIsNewerLine(const QString& name, const QString& device) {
    return name + QStringLiteral(" is already on ") + here(device) +
           QStringLiteral(". The file was played more recently, so it can replace the save here.");
}

QString replacedSaveKeptNote(const QString& device) {
    return QStringLiteral("The save on ") + here(device) +
           QStringLiteral(" is kept as a backup. A grown-up can bring it back in ") + settingsPlace() + u'.';
}

QString deviceIsNewerLine(const QString& name, const QString& device) {
    // A short form without a closing stop. fileWouldGoBackLine covers the same situation in full
    // sentences and adds that nothing needs to change.
    return name + QStringLiteral(" is newer on ") + here(device);
}

QString fileWouldGoBackLine(const QString& name, const QString& device) {
    return name + QStringLiteral(" was played on ") + here(device) +
           QStringLiteral(" after this file was made, so the file would go back in time. Nothing needs to change.");
}

QString otherEditionLine(const QString& game) {
    // The game arrives as text from outside this build's themes, so it is compared by exact,
    // case-sensitive spelling. Anything but "space" or "street", an empty text included, reads
    // "another game". The two names repeat those in app and must change together with them.
    const QString edition = game == QLatin1String("space")    ? QStringLiteral("Orbit Dash")
                            : game == QLatin1String("street") ? QStringLiteral("Kerb Dash")
                                                              : QStringLiteral("another game");
    return QStringLiteral("This racer is from ") + edition + QStringLiteral(". Open the file there. Nothing changed.");
}

QString needsNewerAppLine(RacerTheme theme, const QString& device) {
    return QStringLiteral("A newer version of ") + app(theme) + QStringLiteral(" made this file. Update ") + app(theme) +
           QStringLiteral(" on ") + here(device) + QStringLiteral(", then open the file again. Nothing changed.");
}

}  // namespace RacerUI::RacerSyncWords
