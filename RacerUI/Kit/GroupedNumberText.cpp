/*
 * Formats 64-bit whole numbers with the locale's group separators, through a fresh locale for
 * single calls or the writer's stored one for runs.
 */
#include "RacerUI/Kit/GroupedNumberText.h"

#include <QLocale>

namespace RacerUI {

QString groupedNumberText(std::int64_t value) {
    QLocale locale;
    // The C locale omits separators by default, so 1234 would stay "1234" there without this.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(value));
}

std::string groupedNumberString(std::int64_t value) { return groupedNumberText(value).toStdString(); }

GroupedNumberWriter::GroupedNumberWriter() {
    locale_.setNumberOptions(locale_.numberOptions() & ~QLocale::OmitGroupSeparator);
}

std::string GroupedNumberWriter::operator()(std::int64_t value) const {
    return locale_.toString(static_cast<qlonglong>(value)).toStdString();
}

}  // namespace RacerUI
