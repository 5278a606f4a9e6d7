/*
 * Tests reading and writing the .NET binary serialization format. Read turns bytes into a Document
 * of numbered objects or an error text, ClassView gives typed access by member name, and Write
 * turns a Document back into bytes. Valid input comes from fixtures and from a graph made with
 * GraphBuilder, and is compared byte for byte after a round trip. Broken input is put together by
 * the small Bytes helper, and must give no document and a fitting message. Read reports failure in
 * its result, while Write throws FormatError.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/nrbf_dotnet.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"

namespace {

using namespace eng::nrbf;

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(M3_FIXTURES) + "/saves/" + name, std::ios::binary);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. A missing fixture gives an empty vector, so the caller's own checks fail as well.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The graph the .NET runtime wrote into mono_rec.bin:
// Rec { a, b, c, s, arr, li: List<int>, ls: List<Sub>, map: Dictionary<string, Sub>, nul: null List<Sub> }.
void ExpectRecGraph(const Document& doc) {
    const ClassView rec = ClassView::Root(doc, "Rec");
    EXPECT_EQ(rec.Int32("a"), 0x11223344);
    EXPECT_EQ(rec.Int64("b"), 0x0102030405060708LL);
    EXPECT_TRUE(rec.Bool("c"));
    EXPECT_EQ(rec.String("s"), "hi");
    EXPECT_EQ(rec.Int32Array("arr"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(rec.Int32List("li"), (std::vector<int32_t>{7, 8}));  // capacity 4 on the wire
    const auto ls = rec.ClassList("ls", "Sub");
    // ASSERT leaves only this helper, not the test that called it. The list is optional and so is
    // each item, hence the two steps of dereferencing below.
    ASSERT_TRUE(ls && ls->size() == 2);
    EXPECT_EQ((*ls)[0]->Int32("i"), 5);
    EXPECT_EQ((*ls)[0]->String("n"), "x");
    EXPECT_FALSE((*ls)[1]->Bool("u"));
    // A null string is read as no value, which keeps it apart from an empty one.
    EXPECT_EQ((*ls)[1]->String("n"), std::nullopt);
    const auto map = rec.StringDictionary("map", "Sub");
    ASSERT_TRUE(map && map->size() == 1);
    EXPECT_EQ((*map)[0].first, "k");
    EXPECT_EQ((*map)[0].second->Int32("i"), 9);
    // A null list gives no value as well, unlike an empty list, which gives an empty vector.
    EXPECT_EQ(rec.ClassList("nul", "Sub"), std::nullopt);
}

TEST(Nrbf, ReadsWhatDotNetWroteAndWritesItBackByteForByte) {
    const auto bytes = Fixture("mono_rec.bin");
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.document) << r.error;
    ExpectRecGraph(*r.document);
    // Equal bytes mean the Document must keep details that the views don't show, such as the spare
    // capacity of the list "li".
    EXPECT_EQ(Write(*r.document), bytes);
}

TEST(Nrbf, AcceptsAnyLibraryIdRecordOrderAndMemberOrder) {
    // Hand-made: library id 99, records in reverse order (forward references),
    // no ClassWithId, members of Sub in another order, a struct id of -99.
    const ReadResult r = Read(Fixture("hand_reversed_lib99.bin"));
    ASSERT_TRUE(r.document) << r.error;
    const ClassView rec = ClassView::Root(*r.document, "Rec");
    // Same values as in the .NET fixture, although here the records come before or after their
    // users in the opposite order; references can be resolved only once the target has been read.
    EXPECT_EQ(rec.Int32List("li"), (std::vector<int32_t>{7, 8}));
    const auto ls = rec.ClassList("ls", "Sub");
    ASSERT_TRUE(ls && ls->size() == 2);
    EXPECT_EQ((*ls)[0]->String("n"), "x");
    EXPECT_EQ((*rec.StringDictionary("map", "Sub"))[0].second->String("n"), "y");
}

TEST(Nrbf, BuilderGraphRoundTrips) {
    const std::string lib = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const TypeRef item = TypeRef::User("Item", lib);
    // One ClassInfo is shared by all items. The values given to MakeClass must follow the order of
    // its members: n, then v.
    auto itemClass = std::make_shared<ClassInfo>(
        ClassInfo{"Item", lib, {{"n", TypeSpec::String()}, {"v", TypeSpec::Primitive(PrimitiveType::Int64)}}, false});
    auto rootClass = std::make_shared<ClassInfo>(ClassInfo{"Root",
                                                           lib,
                                                           {{"ints", Int32ListType()},
                                                            {"empty1", Int32ListType()},
                                                            {"empty2", Int32ListType()},
                                                            {"items", ClassListType(item)},
                                                            {"byName", StringDictionaryType(item)},
                                                            {"none", StringDictionaryType(item)},
                                                            {"tools", TypeSpec::PrimitiveArray(PrimitiveType::Int32)}},
                                                           false});
    Document doc;
    // The builder adds the strings, lists and dictionaries it makes to doc, so doc must outlive
    // it.
    GraphBuilder b(doc);
    auto makeItem = [&](const std::string& n, int64_t v) {
        // Add stores the object and returns its id; the reference made from the id is what other
        // objects hold.
        return Value::Ref(doc.Add(Object::MakeClass(itemClass, {b.String(n), Value::Int64(v)})));
    };
    // Used in both the list and the dictionary to cover two references to one object. It also
    // brings in non-ASCII text and a negative 64-bit value.
    const Value shared = makeItem("共享", -1);
    // The seven values match the seven members of Root by position. The id returned by Add becomes
    // the root, since a Document doesn't choose one by itself.
    doc.rootId = doc.Add(
        Object::MakeClass(rootClass,
                          {b.Int32List({-5, 0, 2147483647}), b.Int32List({}), b.Int32List({}),
                           b.ClassList(item, {shared, Value::Null(), makeItem("", 1LL << 40)}),
                           b.StringDictionary(item, {{"été", shared}, {"b", makeItem("b", 2)}, {"c", Value::Null()}}),
                           b.StringDictionary(item, {}), b.Int32Array({3, 3, 3})}));

    const auto bytes = Write(doc);
    const ReadResult r = Read(bytes);
    ASSERT_TRUE(r.document) << r.error;
    const ClassView root = ClassView::Root(*r.document, "Root");
    EXPECT_EQ(root.Int32List("ints"), (std::vector<int32_t>{-5, 0, 2147483647}));
    // An empty list must come back as an empty vector, not as a missing value.
    EXPECT_EQ(root.Int32List("empty1"), std::vector<int32_t>{});
    EXPECT_EQ(root.Int32List("empty2"), std::vector<int32_t>{});
    const auto items = root.ClassList("items", "Item");
    ASSERT_TRUE(items && items->size() == 3);
    EXPECT_EQ((*items)[0]->String("n"), "共享");
    // The null item keeps its place, so the third item is still at index 2.
    EXPECT_FALSE((*items)[1].has_value());
    // 2 to the power of 40 doesn't fit in 32 bits, so a shortened value would show.
    EXPECT_EQ((*items)[2]->Int64("v"), 1LL << 40);
    EXPECT_EQ((*items)[2]->String("n"), "");
    const auto byName = root.StringDictionary("byName", "Item");
    ASSERT_TRUE(byName && byName->size() == 3);
    EXPECT_EQ((*byName)[0].first, "été");
    EXPECT_EQ((*byName)[0].second->Int64("v"), -1);
    EXPECT_EQ((*byName)[1].first, "b");
    // The key "c" is kept even though its value is null.
    EXPECT_FALSE((*byName)[2].second.has_value());
    EXPECT_TRUE(root.StringDictionary("none", "Item")->empty());
    EXPECT_EQ(root.Int32Array("tools"), (std::vector<int32_t>{3, 3, 3}));
    // Written once more from what was read, the stream is the same.
    EXPECT_EQ(Write(*r.document), bytes);
}

TEST(Nrbf, EveryTruncationFailsCleanly) {
    const auto bytes = Fixture("mono_rec.bin");
    // Tries each proper prefix, from no bytes at all to one that lacks only the last byte. A
    // stream without its end record must fail even if all objects are complete.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const ReadResult r = Read(std::span(bytes.data(), n));
        EXPECT_FALSE(r.document) << "length " << n;
        EXPECT_FALSE(r.error.empty());
    }
}

// Small hand-written streams.
struct Bytes {
    // The bytes so far. Each method appends and returns the same object, so a stream is written as
    // one chain and taken out with .b at the end.
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        // Little-endian, lowest byte first: 5 becomes 05 00 00 00. The unsigned cast makes -1 come
        // out as four FF bytes.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s) {
        // One length byte is enough only below 128 bytes, because the format uses the top bit to
        // say that more length bytes follow.
        u8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, the root id, a header id of -1, then version 1 and 0. The table's "version 2"
    // row writes the same fields by hand to change the version.
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // Record type 12 defines a library; its id is what class records refer to.
    Bytes& lib(int32_t id) { return u8(12).i32(id).str("L"); }
    // class "C" with one member "m" of the given binary type (+ info bytes), library 2
    Bytes& cls(int32_t id, uint8_t bt, std::vector<uint8_t> info = {}) {
        // Record type 5: object id, class name, a member count of 1, the member's name and its
        // type byte. The member's value isn't written here, so the caller appends it.
        u8(5).i32(id).str("C").i32(1).str("m").u8(bt);
        b.insert(b.end(), info.begin(), info.end());
        // The library id is fixed, so a stream needs lib(2) before this record unless the
        // undefined library is what it tests.
        return i32(2);
    }
};

TEST(Nrbf, HostileStreamsAreRejectedWithAClearMessage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Part of the expected error, enough to show that the read failed for the intended reason.
        const char* message;
    };
    // Lengths are checked before they are believed. FF FF 01 decodes to 127 + 127 * 128 + 16384 =
    // 32767 bytes that aren't there, and FF FF FF FF 7F needs 35 bits. The huge null run is
    // different: its 2147483647 items take only a five-byte record, so the data left can't bound
    // it and a limit on values has to. In the two "wrong kind" rows the array follows the
    // reference, so kinds can be checked only after the target is known.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not a stream", Bytes().u8(0x42).b, "not an NRBF stream"},
        {"version 2", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).b, "version 2.0"},
        {"no message end", Bytes().header().lib(2).cls(1, 0, {8}).i32(5).b, "unexpected end of data"},
        {"root missing", Bytes().header(7).lib(2).cls(1, 0, {8}).i32(5).u8(11).b, "root object 7"},
        {"undefined library", Bytes().header().cls(1, 0, {8}).i32(5).u8(11).b, "library id 2 is not defined"},
        {"library twice", Bytes().header().lib(2).lib(2).b, "defined twice"},
        {"duplicate id", Bytes().header().lib(2).cls(1, 0, {8}).i32(5).u8(6).i32(1).str("x").u8(11).b, "used twice"},
        {"id zero", Bytes().header().u8(6).i32(0).str("x").u8(11).b, "object id 0"},
        {"unknown metadata", Bytes().header().u8(1).i32(1).i32(9).u8(11).b, "metadata 9"},
        {"dangling reference", Bytes().header().lib(2).cls(1, 1).u8(9).i32(40).u8(11).b, "object 40, which is not"},
        {"string member refers to array",
         Bytes().header().lib(2).cls(1, 1).u8(9).i32(3).u8(15).i32(3).i32(0).u8(8).u8(11).b, "wrong kind"},
        {"int array of longs", Bytes().header().lib(2).cls(1, 7, {8}).u8(9).i32(3).u8(15).i32(3).i32(0).u8(9).u8(11).b,
         "wrong kind"},
        {"negative array length", Bytes().header().u8(15).i32(1).i32(-1).u8(8).b, "array length is negative"},
        {"array longer than data", Bytes().header().u8(15).i32(1).i32(0x7fffffff).u8(8).b, "runs past the end"},
        {"string longer than data", Bytes().header().u8(6).i32(1).u8(0xff).u8(0xff).u8(0x01).b, "runs past the end"},
        {"string length overflow", Bytes().header().u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x7f).b,
         "31 bits"},
        {"null run past array end", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(3).b, "run of 3 nulls"},
        {"null run outside array", Bytes().header().lib(2).cls(1, 4, {1, 'C', 2, 0, 0, 0}).u8(13).u8(2).b,
         "outside an array"},
        {"huge null run", Bytes().header().u8(16).i32(1).i32(0x7fffffff).u8(14).i32(0x7fffffff).u8(11).b, "more than"},
        {"rank 2 array", Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(1).b, "rank 2"},
        {"bad primitive", Bytes().header().u8(15).i32(1).i32(1).u8(18).b, "primitive type 18"},
        {"bad binary type", Bytes().header().lib(2).u8(5).i32(1).str("C").i32(1).str("m").u8(9).b, "binary type 9"},
        {"record type at top level", Bytes().header().u8(9).i32(1).b, "not valid at the top level"},
        {"unknown record", Bytes().header().u8(21).b, "0x15"},
        {"primitive in a class member",
         Bytes().header().lib(2).cls(1, 4, {1, 'C', 2, 0, 0, 0}).u8(8).u8(8).i32(1).u8(11).b, "Int32 where"},
    };
    for (const Case& c : cases) {
        // A case passes only with both no document and the right message, so failing early for
        // another reason doesn't count.
        const ReadResult r = Read(c.bytes);
        EXPECT_FALSE(r.document) << c.name;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(Nrbf, NamesFromTheDataReachMessagesEscaped) {
    // Class "C<ESC>[2J" with a string member "m<LF>" that refers to an array.
    const auto bytes = Bytes()
                           .header()
                           .lib(2)
                           .u8(5)
                           .i32(1)
                           .str("C\x1b[2J")
                           .i32(1)
                           .str("m\n")
                           .u8(1)
                           .i32(2)
                           .u8(9)
                           .i32(3)
                           .u8(15)
                           .i32(3)
                           .i32(0)
                           .u8(8)
                           .u8(11)
                           .b;
    // The string member points to object 3, an int array, and the resulting error has to name both
    // class and member.
    const ReadResult r = Read(bytes);
    ASSERT_FALSE(r.document);
    EXPECT_NE(r.error.find("member C\\x1b[2J.m\\n of object 1"), std::string::npos) << r.error;
    // The names appear as visible escapes, and no raw escape character or line break from the data
    // may be left in the message.
    EXPECT_EQ(r.error.find_first_of("\x1b\n"), std::string::npos) << r.error;
}

TEST(Nrbf, NestingAndValueCountAreBounded) {
    // 100 nested inline objects: each class member holds the next one inline.
    Bytes deep;
    deep.header().lib(2);
    // Type byte 2 lets a member hold any object, so each class record serves as the value of the
    // one before. The stream has no end record, since the depth limit has to stop the read first.
    for (int i = 0; i < 100; ++i) deep.cls(i + 1, 2);
    EXPECT_NE(Read(deep.b).error.find("nested more than"), std::string::npos);

    // Past the value limit (members plus array items) the read stops.
    Bytes wide;
    // One class with 100 members, written by hand because cls handles a single member.
    wide.header().lib(2).u8(5).i32(1).str("W").i32(100);
    for (int i = 0; i < 100; ++i) wide.str("m");
    // The type bytes of all members come first, then their extra bytes: 100 times primitive, then
    // 100 times Boolean.
    for (int i = 0; i < 100; ++i) wide.u8(0);
    for (int i = 0; i < 100; ++i) wide.u8(1);
    wide.i32(2);
    // The first object's own 100 values, one byte each.
    for (int i = 0; i < 100; ++i) wide.u8(1);
    // 198 more objects that reuse the layout of object 1 (record type 1: own id, then the id of
    // the layout's owner). With the first that makes 199 * 100 = 19900 values.
    for (int i = 2; i < 200; ++i) {
        wide.u8(1).i32(i).i32(1);
        for (int k = 0; k < 100; ++k) wide.u8(0);
    }
    wide.u8(11);
    ReadLimits small;
    // 19900 values are over this limit but within the default one, so the same bytes fail here and
    // are read below.
    small.maxSlots = 10000;
    EXPECT_NE(Read(wide.b, small).error.find("more than 10000 values"), std::string::npos);
    EXPECT_TRUE(Read(wide.b).document);
}

TEST(Nrbf, WriterRefusesInconsistentDocuments) {
    auto cls =
        std::make_shared<ClassInfo>(ClassInfo{"C", "L", {{"m", TypeSpec::Primitive(PrimitiveType::Int32)}}, false});
    Document wrongType;
    // A Boolean in a member declared as Int32: the writer compares values with the class layout
    // and doesn't convert them.
    wrongType.rootId = wrongType.Add(Object::MakeClass(cls, {Value::Boolean(true)}));
    EXPECT_THROW(Write(wrongType), FormatError);

    auto refClass = std::make_shared<ClassInfo>(ClassInfo{"C", "L", {{"m", TypeSpec::String()}}, false});
    Document dangling;
    // Nothing in this document has id 77, and a stream with such a reference couldn't be read
    // back.
    dangling.rootId = dangling.Add(Object::MakeClass(refClass, {Value::Ref(77)}));
    EXPECT_THROW(Write(dangling), FormatError);
}

}  // namespace
