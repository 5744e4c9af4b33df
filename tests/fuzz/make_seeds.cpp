// Writes the seed corpora of the fuzz harnesses, one folder per harness under the given folder,
// from the writers the game itself uses and the fixtures the tests make.
// Usage: zr_fuzz_seeds <out folder> <source folder> [<built map folder> <map id>...]
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRMapFile.hpp"
#include "engine/codec/bson.hpp"
#include "engine/codec/image.hpp"
#include "engine/codec/zlib.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tools/authoring/ZRAutoAirFile.hpp"
#include "tools/authoring/ZRAirBlockCopy.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace fs = std::filesystem;
using engine::Bytes;
using engine::Json;

namespace {

// Builds sample inputs in memory and writes each to a file in the folder named after its harness.
// main sets g_out first, since Put and PutText resolve their paths against it, then runs block by
// block through the formats. Bson, Cat, Text, HexFile and Frame turn documents, text and hex into
// the bytes that Put stores. Many seeds carry a leading byte or two that are not part of the
// format itself, so those must stay in step with how the harness splits its input. Wrong arguments
// end the run with 2 and an empty map file with 1.
fs::path g_out;

// Creates the harness folder on demand and replaces a file of the same name, so two seeds of one
// harness need different names.
void Put(const std::string& harness, const std::string& name, const Bytes& bytes) {
  const fs::path dir = g_out / harness;
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
}
void PutText(const std::string& harness, const std::string& name, std::string_view text) {
  Put(harness, name, Bytes(text.begin(), text.end()));
}
// Integers that fit take four bytes and larger ones eight, so one document can hold both widths.
Bytes Bson(const Json& j) { return engine::bson::encode(j, engine::bson::IntWidth::Int32WhenFits); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Text(std::string_view t) { return Bytes(t.begin(), t.end()); }

// Reads hex bytes parted by white space, with anything after '#' on a line dropped. A line without
// '#' is kept whole, because find then gives npos. A file that can't be opened gives no bytes,
// which the caller takes as a reason to leave its seed out.
Bytes HexFile(const fs::path& file) {
  std::ifstream in(file);
  Bytes bytes;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string pair;
    while (words >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

// Makes one socket frame: a four-byte length, low byte first, then the compressed BSON. The length
// counts its own four bytes, so 300 compressed bytes give 304, written as 0x30 0x01 0x00 0x00.
Bytes Frame(const Json& doc) {
  const Bytes z = ZRVexalLib::ZRLib::compressByte(Bson(doc));
  const auto total = static_cast<std::uint32_t>(z.size() + 4);
  Bytes f;
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  f.insert(f.end(), z.begin(), z.end());
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // Four arguments would mean a map folder with no map id after it, so that count is refused along
  // with too few.
  if (argc < 3 || argc == 4) {
    std::cerr << "usage: zr_fuzz_seeds <out folder> <source folder> [<built map folder> <map id>...]\n";
    return 2;
  }
  g_out = argv[1];
  const fs::path src = argv[2];

  // The shipped faces as the content build made them, loaded as a stage face loads them.
  for (int i = 4; i < argc; ++i) {
    const fs::path file = fs::path(argv[3]) / ("Map_" + std::string(argv[i]) + ".bytes");
    std::ifstream in(file, std::ios::binary);
    const Bytes map((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open also reads as empty, so this one test covers both cases. Stopping
    // here keeps a run from passing without the maps it was asked for.
    if (map.empty()) {
      std::cerr << "zr_fuzz_seeds: the shipped face " << file << " is missing or empty\n";
      return 1;
    }
    // The fuzz_mapfile seeds differ by their first byte: 2 before a shipped map, 0 before a map
    // saved below and 1 before a bare turret list.
    Put("fuzz_mapfile", "shipped-map-" + std::string(argv[i]), Cat({Bytes{2}, map}));
  }

  // One document with many kinds of value, used again for the BSON, inflate, JSON and ZRJSon
  // seeds. "_id" fits 32 bits while "big", 2 to the 40th, does not, so Bson writes both integer
  // widths.
  const Json sample = {{"Result", "ok"},
                       {"Func", "Face2"},
                       {"_id", 5},
                       {"big", std::int64_t{1} << 40},
                       {"f", 1.5},
                       {"on", true},
                       {"none", nullptr},
                       {"list", Json::array({1, "two", Json::array({3.0}), Json{{"k", "v"}}})},
                       {"bin", Json::binary({1, 2, 3, 4}, 0)},
                       {"date", Json{{"$date", 1700000000000}}},
                       {"text", "2024-03-01T12:00:00Z"}};
  Put("fuzz_bson", "sample", Bson(sample));
  Put("fuzz_bson", "empty", Bson(Json::object()));
  Put("fuzz_bson", "nested", Bson(Json{{"a", Json{{"b", Json{{"c", Json::array({Json::object()})}}}}}}));

  Put("fuzz_inflate", "text", ZRVexalLib::ZRLib::compressByte(Text("the quick brown fox jumps over the lazy dog")));
  Put("fuzz_inflate", "long", engine::zlib::deflate(Bytes(5000, 7)));
  Put("fuzz_inflate", "bson", ZRVexalLib::ZRLib::compressByte(Bson(sample)));

  std::vector<engine::Color32> px;
  // With i from 0 to 127 no channel wraps: the first runs from 0 to 254, the second from 255 down
  // to 128 and the fourth from 0 to 127. The count must stay 16 * 8 to match the size given to the
  // encoders.
  for (int i = 0; i < 16 * 8; ++i) px.push_back(engine::Color32{static_cast<std::uint8_t>(i * 2), static_cast<std::uint8_t>(255 - i), 40, static_cast<std::uint8_t>(i)});
  Put("fuzz_image", "rgba.png", engine::image::encodePng(16, 8, px));
  Put("fuzz_image", "small.jpg", engine::image::encodeJpg(16, 8, px, 60));
  Put("fuzz_image", "one.png", engine::image::encodePng(1, 1, std::span(px).first(1)));

  PutText("fuzz_json", "strict", sample.dump());
  PutText("fuzz_json", "relaxed", "{name: \"x\", list: [1, 2, {a: true}], n: -1.5e3}");
  // Forty arrays, one inside the other, for the parser's nesting.
  PutText("fuzz_json", "deep", std::string(40, '[') + std::string(40, ']'));

  for (const char* t : {"2024-03-01T12:34:56Z", "2024-03-01T12:34:56.789+09:00", "2024/3/1 2:05:09", "2024/03/01",
                        "1970-01-01T00:00:00-23:59", "9999-12-31T23:59:59.9999999Z"}) {
    // The texts hold slashes and colons, which don't suit file names, so a number from the hash
    // names the file. std::hash differs between standard libraries, and the names with it.
    PutText("fuzz_datetime", std::to_string(std::hash<std::string>{}(t) % 100000), t);
  }

  {
    ZRFile f;
    f.PutByte(7);
    f.PutInt16(-3);
    f.PutInt32(123456);
    f.PutInt64(-9);
    f.PutFloat(2.5f);
    f.PutDouble(-1.25);
    f.PutString("hello");
    f.PutStringLong("a longer text");
    f.PutBuffer(Bytes{1, 2, 3});
    // These are the case numbers of RunOp in the fuzz_zrfile harness, in the order of the values
    // put above: 0 reads the byte, 2 the Int16, 4 the Int32 and so on to 12 for the buffer. The
    // last four go on from there with a raw read, a buffer skip, a seek and a document. A new Put
    // needs its read at the same place, or the reads after it lose their alignment.
    const Bytes ops{0, 2, 4, 6, 8, 9, 10, 11, 12, 14, 15, 16, 17};
    // The harness takes the number of reads from the first byte modulo 17, so 13 operations come
    // through as 13; a list of 17 or more would be cut.
    Put("fuzz_zrfile", "typed", Cat({Bytes{static_cast<std::uint8_t>(ops.size())}, ops, f.ToArray()}));
    ZRJSon doc;
    doc.Add("a", Json(1));
    ZRFile d;
    d.ImportJSon(doc);
    // One operation, number 17, which is the harness's ExportJSon, over a stream that ImportJSon
    // wrote.
    Put("fuzz_zrfile", "document", Cat({Bytes{1, 17}, d.ToArray()}));
  }

  Put("fuzz_zrjson", "sample", Bson(sample));
  PutText("fuzz_zrjson", "text", "{Result: \"ok\", n: 3, list: [1, 2]}");

  // The rows hold a number with a thousands comma, a fraction, a row of empty cells and a second
  // row with ID 2.
  const std::string sheet = "ID\tName\tValue\n1\thull\t1,000\n2\tBlaster\t2.5\n3\t\t\n2\tagain\t9\n";
  PutText("fuzz_sheet", "sheet", sheet);
  PutText("fuzz_sheet", "crlf", "ID\tNAME\r\n1\tone\r\n2\ttwo\r\n");

  Put("fuzz_receivecsv", "reply", Bson(Json{{"CSVFile", Json::array({Json{{"Name", "S.1"}, {"Filedata", sheet}},
                                                                      Json{{"Name", "몹 - 정보.3"}, {"Filedata", "ID\tname\n1\tx\n"}}})}}));
  Put("fuzz_receivecsv", "empty", Bson(Json::object()));

  PutText("fuzz_localization", "english", "\x01ID\tname\tEnglish\tJapanese\n1\t시작\tStart\tスタート\n2\t종료 \tQuit\t終了\n3\t시작\tBegin\tはじめ\n");

  {
    // The index is a count of 2, then a name and a start for each text.
    ZRFile header;
    header.PutInt16(2);
    header.PutString("A");
    header.PutInt32(0);
    header.PutString("B");
    // B starts 16 bytes into the texts, so zeros fill up the first text to 16 before the second is
    // put. Changing the first text to something longer means changing this number too.
    header.PutInt32(16);
    ZRFile texts;
    texts.PutStringLong("ID\tname\n1\ta\n");
    while (texts.ToArray().size() < 16) texts.PutByte(0);
    texts.PutStringLong("ID\tname\n1\tb\n");
    const Bytes h = header.ToArray();
    // The header's length goes in front as two bytes, high byte first: 20 bytes would give 0 and
    // 20. This is the reverse of the byte order in Frame.
    Put("fuzz_pack", "index", Cat({Bytes{static_cast<std::uint8_t>(h.size() >> 8), static_cast<std::uint8_t>(h.size())}, h, texts.ToArray()}));
    const Bytes image = HexFile(src / "tests/foundation/fixtures/small_pack.hex");
    // Here 0xFF 0xFF stands where the other seed has its header length, followed by a whole pack
    // image in compressed form.
    if (!image.empty()) Put("fuzz_pack", "small_pack", Cat({Bytes{0xFF, 0xFF}, ZRVexalLib::ZRLib::compressByte(image)}));
  }

  {
    std::map<int, ZRStruct::BlockData> cells;
    // The key packs three coordinates in a grid 32 wide, the first running fastest. Cell 1, 2, 3
    // gives 1 + 32 * (2 + 96) = 3137. The two cells below differ by 1 in the first coordinate, so
    // they are neighbours.
    cells[1 + 32 * (2 + 32 * 3)] = {10, 5, 7};
    cells[4 + 32 * (4 + 32 * 4)] = {20, 0, 0};
    cells[5 + 32 * (4 + 32 * 4)] = {2, 0, 0};
    ZRShipDocument::TRANSDATA mount{"Blaster", engine::Vec3{1, 2, 3}, engine::Vec3{0, 90, 0}, engine::Vec3::one()};
    const ZRJSon doc = ZRShipDocument::Make(cells, 32, 1.5f, {mount}, engine::Vec3{1, 1, 1}, {mount});
    Put("fuzz_ship_document", "ship", Bson(*doc.GetObject()));
  }

  // The same three cells go out under both version numbers, so the seeds differ in their first
  // four bytes.
  for (int version : {200, 104}) {
    ZRFile f;
    f.PutInt32(version);
    // The count has to match the number of packed cells in the loop below.
    f.PutInt32(3);
    // Each cell is packed into 32 bits, with fields starting at bits 0, 5, 9, 14 and 22. The first
    // is 1 + 64 + 1536 + 16384 + 8388608 = 8406593. The second fills the lowest three fields to
    // their largest values, 31, 15 and 31, and the third leaves the top field at 0.
    for (std::uint32_t c : {1u | (2u << 5) | (3u << 9) | (1u << 14) | (2u << 22), 31u | (15u << 5) | (31u << 9) | (2u << 14) | (5u << 22),
                            4u | (4u << 5) | (4u << 9) | (9u << 14)}) {
      f.PutUInt32(c);
    }
    Put("fuzz_ship_legacy", "v" + std::to_string(version), f.ToArray());
  }

  {
    ZRMapFile map;
    map.Worldsize = 128;
    map.Amp = 3.0f;
    map.StartPos = engine::Vec3{1, 2, 3};
    // Both arrays get the cell count for the Worldsize set above, so the three must change
    // together.
    map.Blockdata.assign(ZRMapFile::CellCount(128), 0);
    map.Lightdata.assign(ZRMapFile::CellCount(128), 0);
    for (std::size_t i = 0; i < map.Blockdata.size(); i += 64) map.Blockdata[i] = 1;
    map.ObjectDir.push_back({"tree", engine::Vec3{1, 2, 3}, engine::Vec3{}, engine::Vec3::one()});
    map.Turret = std::vector<TURRETINFO>{{"turret_1", 1, 2, 3, engine::Vec3{4, 5, 6}}};
    std::string error;
    // Save gives nothing when it fails, and this seed is then left out without a message.
    if (auto saved = map.Save(error)) Put("fuzz_mapfile", "map128", Cat({Bytes{0}, *saved}));
    Put("fuzz_mapfile", "turrets", Cat({Bytes{1}, ZRMapFile::WriteTurrets(*map.Turret)}));
  }

  {
    ZRFile removed;
    Bytes cells(ZRMapFile::CellCount(128), 0);
    // The step of 4099 is odd, so the set cells don't line up with the grid's powers of two.
    for (std::size_t i = 0; i < cells.size(); i += 4099) cells[i] = 1;
    removed.PutBuffer(cells);
    Put("fuzz_removed_cells", "content", Cat({Bytes{0}, removed.ToArray()}));
    // The same content once more as Save stores it on disk. It goes through a temporary file
    // beside the harness folders, which is read back and removed so that it doesn't stay among the
    // corpora. The output folder exists by now because the Put calls above created it.
    removed.Save((g_out / "removed.tmp").string());
    std::ifstream in(g_out / "removed.tmp", std::ios::binary);
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(g_out / "removed.tmp");
    Put("fuzz_removed_cells", "file", Cat({Bytes{1}, stored}));
  }
  {
    Bytes map(ZRMapFile::CellCount(256), 0);
    // The values stay between 0 and 250 and change from one set cell to the next: cell 0 gets 0,
    // cell 777 gets 24 and cell 1554 gets 48.
    for (std::size_t i = 0; i < map.size(); i += 777) map[i] = static_cast<std::uint8_t>(i % 251);
    Put("fuzz_server_block", "map", Cat({Bytes{0}, engine::zlib::deflate(map)}));
    Put("fuzz_server_block", "start", Bytes{1, 5, 200, 0, 0, 7, 128, 255});
    Put("fuzz_server_block", "restore", Bytes{2, 0, 0x80, 5, 127, 0, 0x81, 1});
  }

  Put("fuzz_coin", "reply", Bson(Json{{"Result", "ok"}, {"Coins", Json::array({100, 20, 0, 7})}}));
  // Coins as a text, a fraction and a null, where the seed above has whole numbers.
  Put("fuzz_coin", "text", Bson(Json{{"Coins", Json::array({"100", 2.5, nullptr})}}));

  {
    const Json reply{{"Func", "Face2"}, {"Result", "ok"}, {"_id", 5}, {"Filedata", Json::binary({1, 2}, 0)}};
    // Two frames back to back, so a reader has to use the first length to find where the second
    // frame starts.
    Put("fuzz_socket", "stream", Cat({Bytes{0x07}, Frame(reply), Frame(Json{{"Func", "Earn3"}, {"Result", "ok"}, {"Coins", {1, 2, 3, 4}}})}));
    // Bare BSON documents without length frames or compression, with two stray bytes between them.
    Put("fuzz_socket", "docs", Cat({Bytes{0x00}, Bson(reply), Bytes{0xFF, 0xFE}, Bson(Json{{"CT", 4}, {"IDX", 1}})}));
  }

  // The length must equal the body's size: "1;KR;KOR;Kor" is 12 characters. In the chunked reply
  // below, the chunk size 5 likewise counts "1;US;", and the chunk of size 0 ends the body.
  PutText("fuzz_http", "ok", "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n1;KR;KOR;Kor");
  PutText("fuzz_http", "chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n1;US;\r\n0\r\n\r\n");
  // There is no length here, so the body runs until the connection closes.
  PutText("fuzz_http", "close", "HTTP/1.0 404 Not Found\r\nConnection: close\r\n\r\nmissing");

  Put("fuzz_udp", "datagram", Bytes{1, 0, 0, 0, 9, 8, 7});
  // Room, id (LE), x, z, height, yaw: a remote ship, a computer unit, and both in one input.
  const Bytes ship{1, 2, 0, 0, 0, 12, 127, 200, 3, 102, 64};
  // The id bytes 0x80 0x96 0x98 0x00 read low byte first as 10000000. The ship above has id 2, one
  // of the ships that the harness's World registers.
  const Bytes unit{1, 0x80, 0x96, 0x98, 0x00, 255, 253, 0, 0, 255, 254};
  Put("fuzz_udp_apply", "ship", ship);
  Put("fuzz_udp_apply", "unit", unit);
  // Together they make 22 bytes, which the harness queues as one datagram and again as two pieces
  // that fall exactly on the two records.
  Bytes both = ship;
  both.insert(both.end(), unit.begin(), unit.end());
  Put("fuzz_udp_apply", "both", both);

  // Players' records: a whole one around a ship document, and one without a ship.
  {
    std::map<int, ZRStruct::BlockData> cells;
    cells[1] = {10, 0, 0};
    cells[2] = {20, 0, 0};
    const ZRJSon ship = ZRShipDocument::Make(cells, 32, 0.0f, {}, std::nullopt, {});
    Json slots = Json::array({Json{{"Damage", 1}, {"Speed", 2}, {"Range", 3}}});
    // Id 5 makes the harness register a second user beside the one it keeps under id 1.
    Put("fuzz_user_record", "whole", Bson(Json{{"Result", "ok"}, {"id", 5}, {"Name", "Pilot"}, {"BlockData", Json::binary(*ship.ToArray())},
                                              {"Grade", 2}, {"RankPoint", 3}, {"LastRank", 0}, {"FakeUser", 0}, {"Damage", 4},
                                              {"MaxHP", 300}, {"WeaponSlot", slots}}));
    // With id 1 the harness adds no second user, since it does so only for ids above 1. The three
    // bytes stand in place of a ship document.
    Put("fuzz_user_record", "noship", Bson(Json{{"Result", "ok"}, {"id", 1}, {"Name", "P"}, {"BlockData", Json::binary({1, 2, 3})}}));
  }

  // The authoring tools' files, as their writers make them.
  {
    ZRBlockGroup group(4);
    group.AddData(1, 2, 3, 5);
    group.AddData(3, 63, 0, 200);
    // The first byte picks the reader in the harness by its remainder modulo 3: 0 for the group, 1
    // for the clipboard and 2 for the build order.
    Put("fuzz_tool_files", "group", Cat({Bytes{0}, group.Write().ToArray()}));
    ZRAirBlockCopy copy;
    copy.AddData(1, 2, 3, 10, 4, 7);
    copy.AddData(63, 63, 63, 106, 1, 12);
    Put("fuzz_tool_files", "clipboard", Cat({Bytes{1}, copy.Write().ToArray()}));
    ZRAutoAirFile order;
    order.AddData(1, 2, 3, 5, 0);
    order.AddData(4, 5, 6, 20, 2);
    Put("fuzz_tool_files", "order", Cat({Bytes{2}, order.Write().ToArray()}));
  }

  // The stored daily missions as the missions page saves them, and a day it refuses.
  {
    Json missions = Json::array();
    for (int i = 0; i < 7; ++i)
      missions.push_back(
          Json{{"Type", 0}, {"MaxCount", i == 1 ? 100000 : 5}, {"Count", i}, {"Reward", i == 3 ? 1 : 0}});
    // An ordering of the seven mission indexes, with each of 0 to 6 present once; it has to follow
    // the number of missions made above.
    const Json order = Json::array({3, 1, 6, 0, 2, 5, 4});
    PutText("fuzz_day_mission", "day", Json{{"NowMission", {3, 1}}, {"Mission", missions}, {"Result", order}}.dump());
    // The refused day differs from the one above in NowMission alone, which names mission 2 twice.
    PutText("fuzz_day_mission", "twice", Json{{"NowMission", {2, 2}}, {"Mission", missions}, {"Result", order}}.dump());
  }

  // The stored daily shop as the goods shop saves it, and one of five offers, which it refuses.
  {
    Json offers = Json::array();
    for (int i = 0; i < 6; ++i) {
      offers.push_back(Json{{"Title", i == 0 ? "골드" : "item"},
                            {"Price", 5 * i},
                            {"Item", i < 2 ? 0 : 38},
                            {"Count", 10 + i},
                            {"Used", i == 3 ? 1 : 0}});
    }
    PutText("fuzz_today_shop", "shop", Json{{"Array", offers}}.dump());
    // Dropping the last of the six offers leaves five, with the others unchanged.
    offers.erase(5);
    PutText("fuzz_today_shop", "five", Json{{"Array", offers}}.dump());
  }

  Put("fuzz_social", "me", Bson(Json{{"id", "1234"}, {"name", "Player"}, {"picture", Json{{"data", Json{{"url", "http://x"}}}}}}));
  return 0;
}
