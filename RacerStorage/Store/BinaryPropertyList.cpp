/*
 * Turns a PropertyList into bplist00 bytes and back. The writer first flattens the tree into a
 * numbered list of nodes, because the reference width depends on their number, then writes the
 * objects, their offset table and the trailer in one pass. The reader starts from the trailer,
 * checks it in its constructor and then builds values recursively from the top object. Its later
 * reads rely on those checks, and two budgets bound the work that shared objects can cause. Both
 * directions stop at the same nesting depth and report failure as PropertyListError.
 */
#include "RacerStorage/Store/BinaryPropertyList.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "RavuzUzov/Base/Text.h"

namespace RacerStorage {

// The parameter has the member's name and is already moved from when the description is built,
// hence `this->detail`. This works because `detail` is declared before `description_` and so is
// initialised first.
PropertyListError::PropertyListError(std::string detail)
    : detail(std::move(detail)), description_("Binary property list: " + this->detail) {}

namespace BinaryPropertyList {
namespace {

constexpr std::string_view header = "bplist00";
constexpr std::size_t trailerSize = 32;

[[noreturn]] void fail(const char* what) { throw PropertyListError(what); }

// Object markers: the high nibble is the kind, the low one its size or count.
enum Marker : std::uint8_t {
    falseMarker = 0x08,
    trueMarker = 0x09,
    integerKind = 0x1,
    realKind = 0x2,
    dateMarker = 0x33,
    dataKind = 0x4,
    asciiKind = 0x5,
    utf16Kind = 0x6,
    arrayKind = 0xA,
    dictionaryKind = 0xD,
};

// The width is chosen for unsigned values: 255 takes 1 byte, 256 takes 2 and 65536 takes 4.
int widthFor(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFF) return 4;
    return 8;
}

// ---------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    // Runs once per Writer: the nodes are never cleared and the buffer is moved out at the end.
    std::vector<std::uint8_t> write(const PropertyList& root) {
        flatten(root, nullptr, 0);
        // The widest reference is the last index, not the count: 256 objects have indexes 0 to 255
        // and still take one byte each.
        refWidth_ = widthFor(nodes_.size() - 1);
        // Room for the whole list up front, so that a revision's payload is copied in once
        // rather than again each time the buffer grows: the strings' and data's own bytes,
        // then per object at most its marker with a count or value (10 bytes), the one
        // reference to it and its offset (8 bytes each), and the trailer. Only a UTF-16
        // string can need more; the buffer then grows as usual.
        out_.reserve(header.size() + contentBytes_ + nodes_.size() * 34 + 32);
        out_.assign(header.begin(), header.end());
        std::vector<std::uint64_t> offsets;
        offsets.reserve(nodes_.size());
        for (const auto& node : nodes_) {
            // The offset is taken before the node is written, so it points at the node's marker.
            // Offsets are in node order, which makes a node's index its row in the table.
            offsets.push_back(out_.size());
            writeNode(node);
        }
        const std::uint64_t tableOffset = out_.size();
        // Sized by where the table starts, not by the last object's offset: the trailer's
        // table offset must fit the same width, and strict readers refuse a list whose
        // table starts past the width's reach (a last object just below a boundary and
        // long enough to end past it).
        const int offsetWidth = widthFor(tableOffset);
        for (const auto offset : offsets) putBE(offset, offsetWidth);
        // The trailer must come to exactly 32 bytes: 6 zeros, 2 width bytes and three 8-byte
        // numbers. The reader finds each field by its distance from the end of the file.
        out_.insert(out_.end(), 6, 0);
        out_.push_back(static_cast<std::uint8_t>(offsetWidth));
        out_.push_back(static_cast<std::uint8_t>(refWidth_));
        putBE(nodes_.size(), 8);
        putBE(0, 8);  // the root is the first object
        putBE(tableOffset, 8);
        return std::move(out_);
    }

private:
    // One object to write: a value, or a dictionary key (a string).
    struct Node {
        // Both pointers borrow from the tree given to write(), which must stay unchanged until the
        // nodes are written. Just one of them is set, and `key` decides which.
        const PropertyList* value = nullptr;
        const std::string* key = nullptr;
        std::vector<std::uint64_t> refs;  // of an array, or a dictionary's keys then values
    };

    // Numbers a value and everything below it, parents first, and returns the value's index. For a
    // key the `value` argument merely fills the parameter and is not used. Equal strings are not
    // merged; each gets its own node.
    std::uint64_t flatten(const PropertyList& value, const std::string* key, int depth) {
        if (depth > maxDepth) throw PropertyListError("the value nests too deeply");
        const std::uint64_t index = nodes_.size();
        nodes_.push_back({key ? nullptr : &value, key, {}});
        if (key) {
            contentBytes_ += key->size();
            return index;
        }
        if (const auto* text = value.get<std::string>()) contentBytes_ += text->size();
        if (const auto* data = value.get<PropertyList::Data>()) contentBytes_ += data->size();
        std::vector<std::uint64_t> refs;
        if (const auto* array = value.get<PropertyList::Array>()) {
            for (const auto& item : *array) refs.push_back(flatten(item, nullptr, depth + 1));
        } else if (const auto* dictionary = value.get<PropertyList::Dictionary>()) {
            // The format wants all key references ahead of all value references, hence two loops.
            // For {a: 1, b: [2]} the dictionary is node 0, the keys are 1 and 2, the values 3 and
            // 4, and the inner 2 is node 5; the dictionary's refs are 1, 2, 3, 4.
            for (const auto& entry : *dictionary) refs.push_back(flatten(value, &entry.first, depth + 1));
            for (const auto& entry : *dictionary) refs.push_back(flatten(entry.second, nullptr, depth + 1));
        }
        // Reached by index because the recursive calls append to `nodes_` and may move it, which
        // would leave an earlier reference to this node dangling.
        nodes_[index].refs = std::move(refs);
        return index;
    }

    // Writes the low `width` bytes, highest first, and silently drops anything above them, so
    // callers choose a width that fits. 0x1234 with width 2 gives 12 34.
    void putBE(std::uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void putInteger(std::int64_t value) {
        // Negative numbers take the full 8 bytes, because shorter integers are read back as
        // unsigned. -1 in a single byte would return as 255.
        if (value < 0) {
            out_.push_back(0x13);
            putBE(static_cast<std::uint64_t>(value), 8);
            return;
        }
        const int width = widthFor(static_cast<std::uint64_t>(value));
        // The marker's low nibble is the power of two of the width. 300 needs 2 bytes and becomes
        // 11 01 2C.
        out_.push_back(static_cast<std::uint8_t>(0x10 | std::countr_zero(static_cast<unsigned>(width))));
        putBE(static_cast<std::uint64_t>(value), width);
    }

    void putMarker(std::uint8_t kind, std::uint64_t count) {
        // 15 itself can't go in the nibble, as 0xF announces a separate count. An ASCII string of
        // 20 characters starts with 5F 10 14: the marker, then the integer 20.
        if (count < 15) {
            out_.push_back(static_cast<std::uint8_t>((kind << 4) | count));
        } else {
            out_.push_back(static_cast<std::uint8_t>((kind << 4) | 0xF));
            putInteger(static_cast<std::int64_t>(count));
        }
    }

    void putString(const std::string& text) {
        bool ascii = true;
        for (const unsigned char c : text) ascii = ascii && c < 0x80;
        if (ascii) {
            putMarker(asciiKind, text.size());
            out_.insert(out_.end(), text.begin(), text.end());
            return;
        }
        // Must come before the loop below, which trusts each lead byte for the length and reads
        // the continuation bytes without a bounds check.
        if (!RavuzUzov::Text::isValidUtf8(text)) throw PropertyListError("a string is not valid UTF-8");
        std::vector<std::uint16_t> units;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t scalar = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k < length; ++k) scalar = (scalar << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += static_cast<std::size_t>(length);
            if (scalar >= 0x10000) {
                // Scalars past 0xFFFF become a surrogate pair. 0x1F600 less 0x10000 is 0xF600; its
                // upper ten bits give D83D and its lower ten DE00.
                scalar -= 0x10000;
                units.push_back(static_cast<std::uint16_t>(0xD800 | (scalar >> 10)));
                units.push_back(static_cast<std::uint16_t>(0xDC00 | (scalar & 0x3FF)));
            } else {
                units.push_back(static_cast<std::uint16_t>(scalar));
            }
        }
        // The count is in 16-bit units, not bytes or characters, so a surrogate pair counts as
        // two.
        putMarker(utf16Kind, units.size());
        for (const auto unit : units) putBE(unit, 2);
    }

    void putReal(std::uint8_t marker, double value) {
        out_.push_back(marker);
        putBE(std::bit_cast<std::uint64_t>(value), 8);
    }

    // Needs `refWidth_` and the node's refs to be final, so it runs after the whole tree is
    // flattened.
    void writeNode(const Node& node) {
        if (node.key) {
            putString(*node.key);
            return;
        }
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out_.push_back(v ? trueMarker : falseMarker);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    putInteger(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    putReal(0x23, v);
                } else if constexpr (std::is_same_v<T, PropertyList::Date>) {
                    putReal(dateMarker, v.secondsSinceReference);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    putString(v);
                } else if constexpr (std::is_same_v<T, PropertyList::Data>) {
                    putMarker(dataKind, v.size());
                    out_.insert(out_.end(), v.begin(), v.end());
                } else if constexpr (std::is_same_v<T, PropertyList::Array>) {
                    putMarker(arrayKind, node.refs.size());
                    for (const auto ref : node.refs) putBE(ref, refWidth_);
                } else {
                    // The refs hold a key and a value for each entry, while the marker counts
                    // entries.
                    putMarker(dictionaryKind, node.refs.size() / 2);
                    for (const auto ref : node.refs) putBE(ref, refWidth_);
                }
            },
            node.value->storage());
    }

    // A node's position here is its object number in the file; the root is at 0.
    std::vector<Node> nodes_;
    // Serves only to size the buffer in advance; a wrong total would cost a reallocation, not
    // change the output.
    std::size_t contentBytes_ = 0;
    std::vector<std::uint8_t> out_;
    int refWidth_ = 1;
};

// ---------------------------------------------------------------------------------------
// Reading

class Reader {
public:
    // The bytes are borrowed and must outlive the reader. The shortest input accepted is 42 bytes:
    // the header, a one-byte object, a one-byte offset and the trailer.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
        if (bytes.size() < header.size() + 2 + trailerSize) fail("the file is too short");
        if (std::memcmp(bytes.data(), header.data(), header.size()) != 0) fail("the header is not bplist00");
        const std::size_t t = bytes.size() - trailerSize;
        offsetWidth_ = bytes[t + 6];
        refWidth_ = bytes[t + 7];
        count_ = readBE(t + 8, 8);
        top_ = readBE(t + 16, 8);
        tableOffset_ = readBE(t + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || refWidth_ < 1 || refWidth_ > 8) fail("the trailer has invalid widths");
        if (count_ == 0 || top_ >= count_) fail("the trailer has an invalid object count or top object");
        // The table must start after at least one byte of objects and no later than the trailer.
        if (tableOffset_ <= header.size() || tableOffset_ > t) fail("the offset table is outside the file");
        // Dividing the space avoids the overflow that multiplying an untested 64-bit count could
        // cause. It also keeps the allocation below in proportion to the file.
        if (count_ > (t - tableOffset_) / offsetWidth_) fail("the offset table does not fit in the file");
        onPath_.assign(static_cast<std::size_t>(count_), false);
        // An honest file holds at most one reference per byte, and shares few large values.
        visitsLeft_ = bytes.size();
        bytesLeft_ = 4 * std::uint64_t{bytes.size()} + 65536;
    }

    PropertyList read() { return readObject(top_, 0); }

private:
    // Does no bounds check itself: every caller has to have shown that `width` bytes from `at` are
    // inside the file.
    std::uint64_t readBE(std::size_t at, int width) const {
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 8) | bytes_[at + static_cast<std::size_t>(i)];
        return v;
    }

    // Objects lie between the header and the offset table.
    std::size_t objectStart(std::uint64_t index) const {
        // `index` must be below `count_`, which holds for the top object by the constructor and
        // for the others by readRef.
        const std::uint64_t offset = readBE(static_cast<std::size_t>(tableOffset_ + index * offsetWidth_), offsetWidth_);
        if (offset < header.size() || offset >= tableOffset_) fail("an object offset is outside the objects");
        return static_cast<std::size_t>(offset);
    }

    // The bytes from `at` to the end of the objects.
    std::size_t room(std::size_t at) const { return static_cast<std::size_t>(tableOffset_) - at; }

    void need(std::size_t at, std::uint64_t length) const {
        // The first test keeps room() from wrapping below zero. The second compares lengths rather
        // than adding `length` to `at`, so a huge length can't overflow.
        if (at > tableOffset_ || length > room(at)) fail("an object runs past the end of the objects");
    }

    // The count of a sized object: the marker's low nibble, or with 0xF an integer object
    // that follows. Sets `start` to the first byte after the count.
    std::uint64_t readCount(std::size_t at, unsigned info, std::size_t& start) const {
        if (info != 0xF) {
            start = at + 1;
            return info;
        }
        need(at + 1, 1);
        const unsigned marker = bytes_[at + 1];
        // The nibble is a power of two, so at most 3 means a count of up to 8 bytes. For 5F 10 14
        // at `at`, the count is 20 and `start` is `at` + 3.
        if ((marker >> 4) != integerKind || (marker & 0xF) > 3) fail("an object count is not an integer");
        const int width = 1 << (marker & 0xF);
        need(at + 2, static_cast<std::uint64_t>(width));
        start = at + 2 + static_cast<std::size_t>(width);
        // The count is still unchecked against the space left; each caller tests it before
        // reserving or reading.
        return readBE(at + 2, width);
    }

    std::uint64_t readRef(std::size_t at) const {
        const std::uint64_t ref = readBE(at, refWidth_);
        if (ref >= count_) fail("an object reference is outside the object table");
        return ref;
    }

    // Charges for string and data contents before they are copied. An object referenced many times
    // is decoded anew each time, so a small file could otherwise expand enormously. A 1,000-byte
    // file may yield 69,536 bytes.
    void spend(std::uint64_t bytes) {
        if (bytes > bytesLeft_) fail("the list holds more bytes than its file can");
        bytesLeft_ -= bytes;
    }

    // Decodes one object and, for arrays and dictionaries, everything it refers to. `index` must
    // be a checked reference, as it is used for `onPath_` and the offset table directly.
    PropertyList readObject(std::uint64_t index, int depth) {
        if (depth > maxDepth) fail("the list nests too deeply");
        if (visitsLeft_ == 0) fail("the list holds more objects than its file can");
        // Counts visits, not distinct objects. Arrays that each refer twice to the next one double
        // the visits at every level without forming a cycle, and this stops them early.
        --visitsLeft_;
        if (onPath_[index]) fail("an object contains itself");
        const std::size_t at = objectStart(index);
        const unsigned marker = bytes_[at];
        const unsigned kind = marker >> 4;
        const unsigned info = marker & 0xF;
        switch (kind) {
        case 0x0:
            if (marker == falseMarker) return false;
            if (marker == trueMarker) return true;
            fail("an object has an unsupported marker");
        case integerKind: return readInteger(at, info);
        case realKind: {
            if (info != 2 && info != 3) fail("a real has an invalid width");
            const int width = 1 << info;
            need(at + 1, static_cast<std::uint64_t>(width));
            const std::uint64_t raw = readBE(at + 1, width);
            if (width == 4) return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)));
            return std::bit_cast<double>(raw);
        }
        case 0x3:
            if (marker != dateMarker) fail("a date has an invalid width");
            need(at + 1, 8);
            return PropertyList::Date{std::bit_cast<double>(readBE(at + 1, 8))};
        case dataKind: {
            std::size_t start = 0;
            const std::uint64_t count = readCount(at, info, start);
            need(start, count);
            spend(count);
            const auto* p = bytes_.data() + start;
            return PropertyList::Data(p, p + count);
        }
        case asciiKind:
        case utf16Kind: return readString(at, kind, info);
        case arrayKind: {
            std::size_t start = 0;
            const std::uint64_t count = readCount(at, info, start);
            // Bounds the count by the references that fit before the table, so both the reserve
            // and the reads of references below stay within the file's size.
            if (count > room(start) / refWidth_) fail("an array runs past the end of the objects");
            onPath_[index] = true;
            PropertyList::Array items;
            items.reserve(static_cast<std::size_t>(count));
            for (std::uint64_t i = 0; i < count; ++i) {
                items.push_back(readObject(readRef(start + static_cast<std::size_t>(i) * refWidth_), depth + 1));
            }
            // Cleared again so that siblings may share this object; only a reference from inside
            // it is a cycle. A throw skips this, but the reader is then discarded.
            onPath_[index] = false;
            return items;
        }
        case dictionaryKind: {
            std::size_t start = 0;
            const std::uint64_t count = readCount(at, info, start);
            // Each entry needs two references, hence the further halving.
            if (count > room(start) / refWidth_ / 2) fail("a dictionary runs past the end of the objects");
            onPath_[index] = true;
            PropertyList::Dictionary entries;
            entries.reserve(static_cast<std::size_t>(count));
            // Values follow the whole block of keys. With 3 entries, one-byte references and
            // `start` at 100, the keys are at 100 to 102 and the values at 103 to 105.
            const std::size_t valuesStart = start + static_cast<std::size_t>(count) * refWidth_;
            for (std::uint64_t i = 0; i < count; ++i) {
                // Keys are ordinary objects, so they draw on the same depth, visit and byte limits
                // as values. Any other kind is decoded first and then refused.
                PropertyList key = readObject(readRef(start + static_cast<std::size_t>(i) * refWidth_), depth + 1);
                auto* text = std::get_if<std::string>(&key.storage());
                if (text == nullptr) fail("a dictionary key is not a string");
                std::string name = *text;
                entries.emplace_back(std::move(name),
                                     readObject(readRef(valuesStart + static_cast<std::size_t>(i) * refWidth_), depth + 1));
            }
            onPath_[index] = false;
            auto dictionary = PropertyList::dictionary(std::move(entries));
            // An empty result stands for a repeated key, so no entry silently replaces another.
            if (!dictionary) fail("a dictionary repeats a key");
            return std::move(*dictionary);
        }
        default: fail("an object has an unsupported marker");
        }
    }

    PropertyList readInteger(std::size_t at, unsigned info) const {
        if (info > 4) fail("an integer has an invalid width");
        const int width = 1 << info;
        need(at + 1, static_cast<std::uint64_t>(width));
        // Below 8 bytes the value is unsigned: a single FF reads as 255. At 8 bytes it is two's
        // complement, and eight FF bytes read as -1.
        if (width < 8) return static_cast<std::int64_t>(readBE(at + 1, width));
        if (width == 8) return static_cast<std::int64_t>(readBE(at + 1, 8));
        // 16 bytes: the value must fit in 64 signed bits.
        const std::uint64_t high = readBE(at + 1, 8);
        const auto low = static_cast<std::int64_t>(readBE(at + 9, 8));
        // The upper half may only repeat the sign of the lower: all zeros over a non-negative
        // value or all ones over a negative one.
        if ((high == 0 && low >= 0) || (high == ~std::uint64_t{0} && low < 0)) return low;
        fail("an integer is outside the 64-bit range");
    }

    PropertyList readString(std::size_t at, unsigned kind, unsigned info) {
        std::size_t start = 0;
        const std::uint64_t count = readCount(at, info, start);
        if (kind == asciiKind) {
            need(start, count);
            spend(count);
            std::string text(reinterpret_cast<const char*>(bytes_.data() + start), static_cast<std::size_t>(count));
            for (const unsigned char c : text) {
                if (c >= 0x80) fail("an ASCII string holds a byte above 0x7F");
            }
            return text;
        }
        // The count is in units of two bytes. Checking by division first also means `2 * count`
        // below can't overflow.
        if (count > room(start) / 2) fail("a string runs past the end of the objects");
        spend(2 * count);
        std::string text;
        text.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            char32_t scalar = static_cast<char32_t>(readBE(start + 2 * static_cast<std::size_t>(i), 2));
            // A low surrogate is valid only right after a high one, and the branch below consumes
            // it there, so one met here stands alone.
            if (scalar >= 0xDC00 && scalar <= 0xDFFF) fail("a string holds an unpaired surrogate");
            if (scalar >= 0xD800 && scalar <= 0xDBFF) {
                if (i + 1 >= count) fail("a string holds an unpaired surrogate");
                const auto low = static_cast<char32_t>(readBE(start + 2 * static_cast<std::size_t>(i + 1), 2));
                if (low < 0xDC00 || low > 0xDFFF) fail("a string holds an unpaired surrogate");
                // Undoes the writer's split: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
                // 0x1F600.
                scalar = 0x10000 + ((scalar - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the low surrogate just used, in addition to the loop's own step.
                ++i;
            }
            appendUtf8(text, scalar);
        }
        return text;
    }

    // Expects a scalar that is neither a surrogate nor above 0x10FFFF, as readString ensures. 0xE9
    // becomes C3 A9.
    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    std::span<const std::uint8_t> bytes_;
    int offsetWidth_ = 0;
    int refWidth_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t top_ = 0;
    std::uint64_t tableOffset_ = 0;
    // One flag per object, set while an array or dictionary is being decoded; leaves need none,
    // since they refer to nothing.
    std::vector<bool> onPath_;
    // Both budgets cover the whole decode and are never refilled, whichever branch uses them up.
    std::uint64_t visitsLeft_ = 0;
    std::uint64_t bytesLeft_ = 0;
};

}  // namespace

// A fresh Writer or Reader per call keeps calls independent of each other.
std::vector<std::uint8_t> encode(const PropertyList& value) { return Writer().write(value); }

PropertyList decode(std::span<const std::uint8_t> bytes) { return Reader(bytes).read(); }

}  // namespace BinaryPropertyList
}  // namespace RacerStorage
