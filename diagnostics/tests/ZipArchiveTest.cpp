#include "diagnostics/ZipArchive.h"

#include <zip.h>

#include <cstdlib>
#include <random>

#include "DiagnosticsTesting.h"

#include <gtest/gtest.h>

namespace OrreryDiagnostics {
namespace {

using namespace Testing;

std::uint16_t u16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}
std::uint32_t u32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(u16(bytes, at)) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

std::uint32_t bitwiseCrc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= static_cast<unsigned char>(b);
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

std::string testData(const std::string& name) {
    return readFile(std::filesystem::path(RACER_TEST_SOURCE_DIR) / "testdata" / name);
}

const std::vector<ZipArchive::Entry> sample{
    {"report.txt", "Sumvale: Kerb Dash support report\nDevice ID: 42\n"},
    {"caf\xc3\xa9 notes.txt", "\xe2\x82\xac and more"},
    {"empty.txt", ""},
    {"logs/orrery-2026-12-16.log", "[NOTICE] [orrery.support] 2026-12-16 12:00:00.000000+0000 hello\n"},
};

TEST(ZipArchive, Crc32IsTheZipFormatsOwn) {
    EXPECT_EQ(ZipArchive::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ZipArchive::crc32(""), 0u);
    std::mt19937 random(7);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>(random() & 0xFF));
        if (i % 97 == 0) {
            EXPECT_EQ(ZipArchive::crc32(bytes), bitwiseCrc32(bytes)) << i;
        }
    }
}

TEST(ZipArchive, OneEntryArchiveMatchesItsGoldenBytes) {
    const auto bytes = ZipArchive::write({{"report.txt", "Hello, support!\n"}});
    EXPECT_EQ(bytes, testData("one-entry.zip"));
}

TEST(ZipArchive, HeadersCarryTheFixedFieldsOffsetsAndSizes) {
    const auto bytes = ZipArchive::write(sample);
    std::uint64_t identity = 22;
    for (const auto& entry : sample) identity += entry.bytes.size() + 2 * entry.name.size() + 76;
    EXPECT_EQ(bytes.size(), identity);
    EXPECT_EQ(ZipArchive::size(sample), identity);

    // The local records, one after the other.
    std::size_t at = 0;
    std::vector<std::uint32_t> offsets;
    for (const auto& entry : sample) {
        offsets.push_back(static_cast<std::uint32_t>(at));
        EXPECT_EQ(bytes.substr(at, 4), std::string("PK\x03\x04", 4));
        EXPECT_EQ(bytes.substr(at + 4, 10), std::string("\x14\x00\x00\x08\x00\x00\x00\x00\x21\x00", 10));
        EXPECT_EQ(u32(bytes, at + 14), ZipArchive::crc32(entry.bytes));
        EXPECT_EQ(u32(bytes, at + 18), entry.bytes.size());
        EXPECT_EQ(u32(bytes, at + 22), entry.bytes.size());
        EXPECT_EQ(u16(bytes, at + 26), entry.name.size());
        EXPECT_EQ(u16(bytes, at + 28), 0);
        EXPECT_EQ(bytes.substr(at + 30, entry.name.size()), entry.name);
        at += 30 + entry.name.size() + entry.bytes.size();
    }
    EXPECT_EQ(offsets[1], 30 + sample[0].name.size() + sample[0].bytes.size());

    // The central directory, then the end record.
    const std::size_t directory = at;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        EXPECT_EQ(bytes.substr(at, 4), std::string("PK\x01\x02", 4));
        EXPECT_EQ(bytes.substr(at + 4, 12), std::string("\x14\x00\x14\x00\x00\x08\x00\x00\x00\x00\x21\x00", 12));
        EXPECT_EQ(bytes.substr(at + 30, 12), std::string(12, '\0'));
        EXPECT_EQ(u32(bytes, at + 42), offsets[i]);
        EXPECT_EQ(bytes.substr(at + 46, sample[i].name.size()), sample[i].name);
        at += 46 + sample[i].name.size();
    }
    EXPECT_EQ(bytes.substr(at, 8), std::string("PK\x05\x06\x00\x00\x00\x00", 8));
    EXPECT_EQ(u16(bytes, at + 8), sample.size());
    EXPECT_EQ(u16(bytes, at + 10), sample.size());
    EXPECT_EQ(u32(bytes, at + 12), at - directory);
    EXPECT_EQ(u32(bytes, at + 16), directory);
    EXPECT_EQ(u16(bytes, at + 20), 0);
    EXPECT_EQ(at + 22, bytes.size());
}

TEST(ZipArchive, ReadsBackWithLibzipAndUnzip) {
    TestFolder folder;
    const auto path = folder / "Orrery-Support.zip";
    writeFile(path, ZipArchive::write(sample));

    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << "libzip error " << error;
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(sample.size()));
    for (std::size_t i = 0; i < sample.size(); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        EXPECT_STREQ(stat.name, sample[i].name.c_str());
        EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
        EXPECT_EQ(stat.size, sample[i].bytes.size());
        EXPECT_EQ(stat.comp_size, sample[i].bytes.size());
        EXPECT_EQ(stat.crc, ZipArchive::crc32(sample[i].bytes));
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        ASSERT_NE(file, nullptr);
        std::string content(sample[i].bytes.size() + 16, '\0');
        const auto read = zip_fread(file, content.data(), content.size());
        EXPECT_EQ(zip_fclose(file), 0);  // the CRC is checked when the entry was read to its end
        ASSERT_GE(read, 0);
        content.resize(static_cast<std::size_t>(read));
        EXPECT_EQ(content, sample[i].bytes);
    }
    zip_close(archive);

    const std::string command = "unzip -tq '" + path.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace OrreryDiagnostics
