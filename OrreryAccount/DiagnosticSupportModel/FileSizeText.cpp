/*
 * Turns a byte count into display text by trying ever larger units until the rounded value fits
 * below 1,000.
 */
#include "OrreryAccount/DiagnosticSupportModel/FileSizeText.h"

#include <array>
#include <cmath>

namespace OrreryAccount::FileSizeText {

QString format(std::int64_t bytes, const QLocale& locale) {
    if (bytes <= 0) return QStringLiteral("Zero bytes");
    if (bytes == 1) return QStringLiteral("1 byte");
    if (bytes < 1000) return locale.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" bytes");

    struct Unit {
        const char* name;
        int decimals;
    };
    static constexpr std::array<Unit, 6> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};
    long double scale = 1000.0L;
    for (std::size_t index = 0; index < units.size(); ++index, scale *= 1000.0L) {
        const Unit& unit = units[index];
        const long double step = std::pow(10.0L, unit.decimals);
        const long double rounded = std::round(static_cast<long double>(bytes) / scale * step) / step;
        // The test uses the rounded value: 999,500 bytes rounds to 1,000 KB, so the loop moves on
        // and gives 1.0 MB, while 999,499 stays at 999 KB. The last unit is exempt; the largest
        // int64 gives 9.22 EB.
        if (rounded >= 1000.0L && index + 1 < units.size()) continue;
        return locale.toString(static_cast<double>(rounded), 'f', unit.decimals) + QLatin1Char(' ') +
               QLatin1String(unit.name);
    }
    return {};  // not reached: the last unit always answers
}

}  // namespace OrreryAccount::FileSizeText
