#pragma once
// How the ticket list writes when a ticket changed, counted from now: "now"; seconds and
// minutes under an hour ("59 seconds ago", "in 5 minutes"); hours within the same calendar
// day; "yesterday" and "tomorrow" one calendar day away; "N days ago" up to six days; then
// "last week" and "N weeks ago", "last month" and "N months ago", "last year" and
// "N years ago" (the future: "next …" and "in N …"). Calendar days, months and years are
// counted in now's time zone. Units are spelled out; numbers are written by the locale.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace OrreryUI {

QString relativeDateText(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale());

}  // namespace OrreryUI
