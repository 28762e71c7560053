/*
 * Checks the Lua-facing message codec byte by byte: fields are written by format string, compared
 * with the expected bytes, handed back as a received body and read again. A body starts with a
 * four-byte message type, so fields begin at position 4 in both directions. The buffers, positions
 * and file settings are static members of Protocal and shared by all calls, so the helpers begin a
 * fresh body each time. WriteFMT and WriteFmt, like ReadFMT and ReadFmt, are separate functions
 * that treat odd input differently.
 */
#include "online/connection/protocal.h"
#include "online/glue/glue.h"
#include "platform/base/number.h"
#include "platform/base/text.h"
#include "support/lua_host.h"
#include "support/restore.h"

namespace vyr {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

struct Codec : LuaHostTest {
    Codec() {
        Register({{ProtocalWrap}});
        Run("P = Protocal");
    }
    // These settings are static and would outlast the test, so their values are taken at
    // construction and put back at the end.
    Restore<std::string> save_folder{Protocal::g_cur_savefile_path}, save_format{Protocal::g_cur_savefile_format};

    /// The fields that a call writes into a fresh body. Its result is left in `stop`.
    static Bytes Written(const std::string& call) {
        // WriteBegin writes the message type, 1, into the first four bytes, which are then cut
        // off. As `call` is pasted into the script, it may be followed by further statements, but
        // `stop` holds the result of the first.
        Run("P.WriteBegin(1) stop = P." + call);
        return Bytes(Protocal::WriteBuffer().substr(4, Protocal::g_cur_write_length - 4));
    }
    // The `s` suffix matters: without it the literal would end at its first zero byte.
    static void Receive(const Bytes& fields) { Protocal::TakeBody("\1\0\0\0"s + fields); }
    static std::string Shown(const std::string& values) {
        return Eval<std::string>("table.concat({" + values + "}, ',')");
    }
};

TEST_F(Codec, WritesFieldsAndTellsWhereItStopped) {
    // The last number is a position in the format string, not a count of fields: 'iHs8' ends at 4
    // with three fields written, 'CxC' stops at 1 on the unknown letter, and an `s` without a
    // length gives 0. WriteFMT cuts fractions off and forces numbers into range, so 300 in a byte
    // becomes 0x2C. WriteFmt rounds halves to even (3.5 to 4, 2.5 to 2) and skips a value that
    // doesn't fit, then carries on.
    const std::tuple<std::string, Bytes, int> cases[] = {
        {"WriteFMT('iHs8', -2, 65535, 'abc')", "\xFE\xFF\xFF\xFF\xFF\xFF"s + "abc\0\0\0\0\0"s, 4},
        {"WriteFMT('iii', 1)", "\1\0\0\0"s, 1},
        {"WriteFMT('CCCCC', 300, -1, 1e12, 0/0, {})", "\x2C\xFF\xFF\0\0"s, 5},
        {"WriteFMT('ccI', 3.5, -2.5, -1)", "\3\xFE\0\0\0\0"s, 3},
        {"WriteFMT('lL', 2^63, 1/0)", Bytes(7, '\xFF') + '\x7F' + Bytes(8, '\xFF'), 2},
        {"WriteFMT('fd', 1, -2)", "\0\0\x80\x3F\0\0\0\0\0\0\0\xC0"s, 2},
        {"WriteFMT('s2C', 'long', 7)", "lo\7", 3},
        {"WriteFMT('CxC', 1, 2, 3)", "\1", 1},
        {"WriteFMT('Cs', 1, 'a')", "\1", 0},
        {"WriteFMT('FF', '', 'missing')", "\0\0\0\0"s, 2},
        {"WriteFmt('CCC', 3.5, 2.5, '7')", "\4\2\7", 3},
        {"WriteFmt('CcfC', 1, 200, 1e300, 2)", "\1\2", 4},
    };
    for (const auto& [call, fields, stop] : cases) {
        EXPECT_EQ(Written(call), fields) << call;
        EXPECT_EQ(Eval<int>("stop"), stop) << call;
    }
    EXPECT_EQ(log.Count("ERROR: pwrite_fmt param s has error format"), 1);
    EXPECT_TRUE(log.Contains("WriteFmt OverflowException, index 1, reason "));
    EXPECT_EQ(Written("WriteShort(-2) P.WriteString('a', 2)"), "\xFE\xFF"s + "a\0"s);

    Run("P.WriteBegin(2^32 - 1)");
    EXPECT_EQ(Shown("P.g_write_msg_type, P.g_read_msg_type, P.g_write_msg:byte(4, 5)"), "4294967295,-1,255,0");
}

TEST_F(Codec, ATextTooLongForItsFieldIsCutBetweenCharacters) {
    // The euro sign takes three bytes: after "ab" it needs 5, so a field of 4 keeps "ab" and two
    // zeros, while one of 5 holds it whole. Bytes that aren't valid UTF-8 are cut one by one.
    const std::pair<std::string, Bytes> cases[] = {
        {"WriteFMT('s4C', 'ab\u20AC', 7)", "ab\0\0\7"s},
        {"WriteFMT('s5', 'ab\u20AC!')", "ab\u20AC"},
        {"WriteFmt('s7', '\U0001F600\U0001F600')", "\U0001F600\0\0\0"s},
        {"WriteFMT('s3', 'e\u0301e\u0301')", "e\u0301"},
        {"WriteFMT('s1', '\u4E2D')", "\0"s},
        {"WriteString('\u4E2D\u6587', 5)", "\u4E2D\0\0"s},
        {"WriteFMT('s2', 'a\xFF\xFF')", "a\xFF"},
    };
    for (const auto& [call, fields] : cases) EXPECT_EQ(Written(call), fields) << call;

    // A chat line of sixty characters, a third of them emoji, in the field of 192 bytes that carries it.
    std::string line;
    // Each round adds 4 + 2 + 4 = 10 bytes, 200 in all. Nineteen rounds make 190, and the next
    // emoji would end at 194, past the field's 192, so 190 bytes are kept and two zeros follow.
    // Reading the 5 afterwards shows that the padding keeps the next field in place.
    for (int i = 0; i < 20; ++i) line += "\U0001F642\u00E9\U0001F642";
    Lua().SetGlobal("line", line);
    Receive(Written("WriteFMT('s192i', line, 5)"));
    const Bytes heard = Eval<Bytes>("P.ReadFMT('s192')");
    EXPECT_EQ(heard, Utf8Prefix(line, 192));
    EXPECT_EQ(ValidUtf8(heard), heard);
    EXPECT_GT(heard.size(), 188u);
    EXPECT_EQ(Eval<int>("P.ReadInt()"), 5);
}

TEST_F(Codec, EveryReaderGivesBackWhatWasWritten) {
    // The negative and the largest values show whether each width keeps its sign, and 0.1 would
    // not survive being narrowed to a float.
    const std::string values = "-1,255,-300,65535,-70000,4294967295,-5000000000,5000000000,0.5,0.1";
    const Bytes fields = Written("WriteFMT('cChHiIlLfd', " + values + ")");
    // ReadFmt returns an array and a length; the extra parentheses drop the length before unpack.
    for (const char* read : {"unpack((P.ReadFmt('cChHiIlLfd')))", "P.ReadFMT('cChHiIlLfd')",
                             "P.ReadChar(), P.ReadUchar(), P.ReadShort(), P.ReadUshort(), P.ReadInt(), P.ReadUint(), "
                             "P.ReadLong(), P.ReadUlong(), P.ReadFloat(), P.ReadDouble()"}) {
        Receive(fields);
        EXPECT_EQ(Shown(read), values) << read;
    }
    EXPECT_EQ(Shown("P.m_reader_SByte, P.m_reader_byte, P.m_reader_Int16, P.m_reader_UInt16"), "-1,255,-300,65535");
    // The fields fill 42 bytes, so most of these 500 reads lie past the end of the body and must
    // still each give a value.
    EXPECT_EQ(Eval<int>("select('#', P.ReadFMT(('C'):rep(500)))"), 500);
}

TEST_F(Codec, TextsAndBrokenFormatsDifferBetweenTheReaders) {
    // ReadFMT ends a text at the first zero and keeps the stray byte as it is; ReadFmt keeps all
    // four bytes but replaces the stray one with U+FFFD. At an `s` without a length, ReadFMT
    // returns what it has so far and ReadFmt returns nil.
    Receive("a\xFF\0c"s + "a\xFF\0c"s + "\1\2\3\4");
    EXPECT_EQ(Eval<Bytes>("P.ReadFMT('s4')"), "a\xFF");
    EXPECT_EQ(Eval<Bytes>("P.ReadFmt('s4')[1]"), "a\uFFFD\0c"s);
    EXPECT_EQ(Shown("P.ReadFMT('Cs')"), "1");
    Run("local array, length = P.ReadFmt('Cxs16') assert(array[1] == 2 and #array == 1 and length == 3)");
    Run("assert(P.ReadFmt('Cs') == nil)");
}

TEST_F(Codec, AShortBodyShowsNothingOfAnEarlierOne) {
    Receive("unread secret");
    Receive("\7");
    // Only one byte was received, so the other fields read as zero and empty instead of showing
    // the longer body before it.
    EXPECT_EQ(Shown("P.ReadFMT('Cis8')"), "7,0,");
}

TEST_F(Codec, AFailingFieldIsAnErrorAndMovesNothing) {
    // The numbers sit around a limit of 131072 bytes: at 131070 an int would end at 131074, and at
    // 131066 the file's four-byte length and three bytes of content would end at 131073. INT32_MAX
    // checks that adding the field's size to the position doesn't wrap round.
    const std::pair<int, const char*> cases[] = {
        {131070, "WriteFMT('i', 1)"},
        {131070, "ReadInt()"},
        {-1, "WriteFmt('c', 1)"},
        {-1, "ReadFMT('c')"},
        {-1, "WriteBegin(1)"},
        {-1, "Send(1)"},
        {131073, "Send(1)"},
        {INT32_MAX, "ReadFmt('d')"},
        {4, "ReadString(-1)"},
        {4, "WriteString('', -1)"},
        {4, "ReadFMT('s99999999999999')"},
        {4, "WriteFMT('s131069', '')"},
        {4, "WriteFMT('s4', 5)"},
        {4, "WriteFmt('i', 'five')"},
        {4, "WriteFmt('F', 'missing')"},
        {4, "WriteFMT('F', '../secret')"},
        {131066, "WriteFMT('F', 'three')"},
        {4, "g_read_msg = ('x'):rep(131073)"},
    };
    // The file must exist, so that its row fails for lack of room and not for lack of a file.
    writable.Write("three", "123");
    for (const auto& [position, call] : cases) {
        Protocal::g_cur_write_length = Protocal::g_read_msg_length = position;
        ErrorOf("P."s + call);
        EXPECT_EQ(Protocal::g_cur_write_length, position) << call;
        EXPECT_EQ(Protocal::g_read_msg_length, position) << call;
    }
}

TEST_F(Codec, FilesOfOneFrameAreSavedApart) {
    writable.Write("a", "first");
    writable.Write("b", "second");
    const Bytes fields = Written("WriteFMT('FFi', 'a', 'b', 9)");
    Receive(fields);
    // Numbered from the frame's time in microseconds.
    const auto number = ToInt<int64_t>(Time::GameTime() * 1e6f);
    // Both files are read within one frame and so share its time; the second takes the next
    // number.
    const std::string first = Format("file_{0}.tmp", number), second = Format("file_{0}.tmp", number + 1);
    EXPECT_EQ(Shown("P.ReadFMT('FFi')"), first + "," + second + ",9");
    EXPECT_EQ(writable.Read(first), "first");
    EXPECT_EQ(writable.Read(second), "second");

    Receive(fields);
    Run("P.SetFileSavePath('voice/in') P.SetFileSaveFormate('amr')");
    // ReadFileHelp returns the name without the folder, so the folder is put before it here.
    EXPECT_EQ(writable.Read("voice/in/" + Eval<std::string>("P.ReadFileHelp()")), "first");
}

TEST_F(Codec, AFileFieldIsTrustedWithNeitherLengthNorPlace) {
    // A length far beyond the body, a length of 3 with two bytes behind it, and a length field
    // that is itself cut short. After each error the position is back at 4, just past the type.
    for (const Bytes& field : {"\xFF\xFF\xFF\xFF"s, "\3\0\0\0ab"s, "\0\0"s}) {
        Receive(field);
        EXPECT_THAT(ErrorOf("P.ReadFMT('F')"), HasSubstr("not in the message"));
        EXPECT_EQ(Protocal::g_read_msg_length, 4);
    }
    EXPECT_FALSE(writable.Read("file_0.tmp"));

    // This body holds a complete one-byte file, so an error below can only come from the place it
    // would be saved to.
    Receive("\1\0\0\0x"s);
    for (const std::string& escape : {"P.SetFileSavePath('../out')"s, "P.SetFileSaveFormate('/../../x')"s,
                                      "P.g_cur_savefile_path = '" + package.Path() + "' P.ReadFileHelp()"}) {
        EXPECT_THAT(ErrorOf(escape), HasSubstr("writable folder"));
    }
}

}  // namespace
}  // namespace vyr
