#pragma once
// The core keeps its texts as UTF-8; the screens read them as Qt strings. Enumeration cases
// reach QML by their raw names, from the one table each enumeration declares.

#include <string_view>

#include <QString>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

template <class E>
QString rawText(E value) {
    return qtText(RavuzUzov::Json::rawValue(value));
}

}  // namespace RacerUI
