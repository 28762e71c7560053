/*
 * Writes archives with ZipWriter and reads them back with ZipReader, from disk and from memory,
 * whole and in pieces. The failure tests cover a save that cannot finish, files that are no
 * archive, and entries whose directory record does not match their data. Both ways of reading must
 * agree, on good data and on bad.
 */
#include <cstring>
#include <thread>

#include <gmock/gmock.h>

#include "platform/engine/io/zip_reader.h"
#include "platform/engine/io/zip_writer.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Bytes Streamed(const ZipReader& reader, const ZipEntry& entry) {
    Bytes result;
    char buffer[100];
    reader.Stream(entry, buffer, [&](std::string_view piece) { result += piece; });
    return result;
}

TEST(Zip, EntriesComeBackInOrderOnAnyThread) {
    TempFolder folder;
    // One byte more than a multiple of Streamed's 100-byte buffer, so the data does not divide
    // evenly into full buffers.
    const Bytes big(100'001, 'b');
    ZipWriter writer;
    writer.Add("z/big", big);
    writer.Add("folder/", "");
    writer.Add("empty", "", ZipWriter::Method::Store);
    writer.AddFile("中文.txt", folder.Write("source", "from disk"));
    writer.Save(folder.Path("new/out.zip"));

    const auto reader = ZipReader::FromFile(folder.Path("new/out.zip"));
    const auto& entries = reader.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_LT(entries[0].compressed_size, 1000u);
    EXPECT_FALSE(entries[1].is_file);
    EXPECT_EQ(reader.Read(entries[2]), "");
    EXPECT_EQ(reader.Read(*reader.Find("中文.txt")), "from disk");
    // The second argument limits the size: 100,001 bytes are more than 1000, so the read throws.
    EXPECT_THROW(reader.Read(entries[0], 1000), Error);
    // The thread is joined at the end of the test, so this read may overlap the streaming below on
    // the same reader.
    const std::jthread other([&] { EXPECT_EQ(reader.Read(entries[0]), big); });
    EXPECT_EQ(Streamed(reader, entries[0]), big);
}

TEST(Zip, AFailedSaveKeepsTheOldArchive) {
    TempFolder folder;
    ZipWriter writer;
    writer.Save(folder.Path("out.zip"));
    // Adding a missing file does not fail yet; the error comes from Save, which must leave the
    // empty archive in place.
    writer.AddFile("lost", folder.Path("lost"));
    EXPECT_THROW(writer.Save(folder.Path("out.zip")), Error);
    EXPECT_TRUE(ZipReader::FromFile(folder.Path("out.zip")).Entries().empty());
    EXPECT_THROW(ZipReader::FromFile(folder.Path("lost")), Error);
    EXPECT_THROW(ZipReader::FromFile(folder.Write("blank", "")), Error);
}

TEST(Zip, AnEntryThatLiesFails) {
    ZipWriter writer;
    writer.Add("a", Bytes(5000, 'a'));
    const Bytes honest = writer.ToBytes();
    // Places in the central directory's record.
    constexpr size_t kChecksum = 16, kSize = 24;
    const struct {
        size_t field;
        uint32_t value;
        // The true size is 5000. A claim of 10 is exceeded by the data, 6000 is never reached, and
        // 400,000,000 is refused as too large.
        const char* problem;
    } cases[] = {{kSize, 10, "longer"}, {kSize, 6000, "'a'"}, {kSize, 400'000'000, "too large"}, {kChecksum, 1, "CRC"}};
    for (const auto& lie : cases) {
        Bytes archive = honest;
        std::memcpy(&archive[archive.find("PK\x01\x02") + lie.field], &lie.value, sizeof lie.value);
        const auto reader = ZipReader::FromMemory(archive);
        EXPECT_THAT([&] { reader.Read(reader.Entries()[0]); }, ThrowsMessage<Error>(HasSubstr(lie.problem)));
        EXPECT_THROW(Streamed(reader, reader.Entries()[0]), Error);
    }
}

}  // namespace
}  // namespace vyr
