// Arbitrary bytes through the strict JSON codec: parse, walk every member with the
// typed readers, write back and read again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "RavuzUzov/Base/Json.h"

namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::Reader;

void walk(const Reader& reader) {
    const auto& value = reader.value();
    try { (void)reader.int64(); } catch (const DecodeError&) {}
    try { (void)reader.uint64(); } catch (const DecodeError&) {}
    try { (void)reader.real(); } catch (const DecodeError&) {}
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            try { walk(reader.field(item.key())); } catch (const DecodeError&) {}
        }
    } else if (value.is_array()) {
        try {
            (void)reader.alternatingMap<std::map<std::string, std::int64_t>>();
        } catch (const DecodeError&) {}
        for (std::size_t i = 0; i < reader.size(); ++i) walk(reader.element(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto root = RavuzUzov::Json::parse(text);
        walk(Reader(root));
        const auto written = RavuzUzov::Json::dump(root);
        if (RavuzUzov::Json::parse(written) != root) __builtin_trap();
    } catch (const DecodeError&) {
    } catch (const RavuzUzov::Json::EncodeError&) {
    }
    return 0;
}
