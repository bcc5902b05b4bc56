#pragma once
// The one way the support screens write a file size. Units are powers of 1,000: "N bytes"
// ("1 byte", and "Zero bytes" for nothing), whole kilobytes ("12 KB"), megabytes with one
// decimal ("1.5 MB"), gigabytes and larger with two ("2.50 GB"). A value that would
// round up to 1,000 of its unit is written in the next one ("1.0 MB", not "1,000 KB").
// The decimal point is the locale's; a negative size is written as zero.

#include <cstdint>

#include <QLocale>
#include <QString>

namespace OrreryAccount::FileSizeText {

QString format(std::int64_t bytes, const QLocale& locale = QLocale());

}  // namespace OrreryAccount::FileSizeText
