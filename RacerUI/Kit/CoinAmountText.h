#pragma once
// The one text form of an amount kept in sixteenths of a coin (coins and meter charge), so
// the same amount reads the same on every screen.

#include <cstdint>

#include <QLocale>
#include <QString>

namespace RacerUI {

// The amount in coins (units ÷ 16) rounded to hundredths, ties to the even hundredth,
// written with the locale's digits, grouping and decimal separators and minus sign;
// trailing zeros after the decimal separator are dropped. No currency sign or word: callers
// add " coins", "+" or a meter word. Exact over the whole signed 64-bit range; pure and
// safe from any thread. The default locale is the current one at the time of the call.
QString coinAmountText(std::int64_t units, const QLocale& locale = QLocale());

}  // namespace RacerUI
