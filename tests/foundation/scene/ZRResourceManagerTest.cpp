/*
 * Drives ZRResourceManager through a headless engine to pin down how it finds, caches and
 * instantiates assets and how it fetches face pictures. The fixture builds the engine, replaces
 * the server link with a recorder and creates the manager. Each test then writes templates or
 * pictures into the test content and asks for them by name. Disk lookups and error lines are
 * counted around the requests, which tells a cached answer from a fresh search. The face tests
 * call the recorded handlers, or FaceReceiveData itself, with hand-made replies, and then look at
 * both the cache and the files under the persistent folder.
 */
#include "foundation/scene/ZRResourceManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

Json Root(const std::string& name) { return Json{{"format", "engine-template/1"}, {"root", {{"name", name}}}}; }

// Every pixel has the same colour, so tests vary just the dimensions; the result is a complete PNG
// in memory that can go into a reply or a file as it is.
engine::Bytes Png(int w, int h) {
  std::vector<engine::Color32> px(static_cast<std::size_t>(w) * h, engine::Color32{200, 10, 10, 255});
  return engine::image::encodePng(w, h, px);
}

// Member order matters: the harness registers the types and starts the runtime, so it has to exist
// before the resources reference, the holder object and its component are set up.
struct ResourceManager : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Resources& res = h.rt.resources();
  Ref<SceneObject> holder = SceneObject::create("ZRResourceManager");
  ZRResourceManager& mgr = holder->addComponent<ZRResourceManager>();

  // Face requests the fake server link has received: (id, handler, time).
  struct Ask {
    int id;
    ZRResourceManager::RECEIVEFUCION fuc;
    float time;
  };
  // Filled in the order in which requests leave, so an index into this list stands for one
  // particular request.
  std::vector<Ask> asks;

  ResourceManager() {
    // The recorder does not answer. A test calls the stored handler when it wants a reply, which
    // gives it control over both the moment and the content.
    ZRResourceManager::g_kServices.AskServerFile = [this](int id, ZRResourceManager::RECEIVEFUCION fuc,
                                                          const std::string& name) {
      EXPECT_EQ(name, "FaceReceiveData");
      asks.push_back({id, std::move(fuc), engine::Time::now()});
    };
    // Both pictures are written before Create() runs: "Empty" serves blank requests and "chobo_1"
    // is the default face.
    h.content.writePng("Texture/Empty", 1, 1, [](int, int) { return engine::Color32{0, 0, 0, 0}; });
    h.content.writePng("Texture/chobo_1", 2, 2, [](int, int) { return engine::Color32{1, 2, 3, 255}; });
    mgr.Create();
  }
  // g_kServices is static and its lambda holds this fixture's address, so it is emptied before the
  // fixture goes away; otherwise a later call would reach a dead object.
  ~ResourceManager() override { ZRResourceManager::g_kServices = {}; }
};

TEST_F(ResourceManager, MissilesAreCaseBlindButTemplatesAreNot) {
  h.content.writeTemplate("Missile/Rocket", Root("Rocket"));
  h.content.writeTemplate("Templates/Ship", Root("Ship"));
  ASSERT_TRUE(mgr.GetMissile("Rocket"));
  // Taken after the first load; if the count stays the same through the other spellings, they came
  // from the cache without a search.
  const auto afterFirst = res.diskLookups();
  for (const char* name : {"ROCKET", "rocket", "rOcKeT"}) {
    Ref<SceneObject> m = mgr.GetMissile(name);
    ASSERT_TRUE(m) << name;
    EXPECT_EQ(m->name(), "Rocket");
  }
  EXPECT_EQ(res.diskLookups(), afterFirst);

  ASSERT_TRUE(mgr.GetTemplate("Ship"));
  const auto beforeVariant = res.diskLookups();
  // The wrong case is looked up as a name of its own: it fails, and the lookup count rises because
  // "Ship" in the cache does not match it.
  EXPECT_FALSE(mgr.GetTemplate("SHIP"));
  EXPECT_GT(res.diskLookups(), beforeVariant);
  EXPECT_TRUE(mgr.GetPrefab("Ship"));  // the same cache under its other name
  EXPECT_FALSE(mgr.GetTemplate(""));
}

TEST_F(ResourceManager, AMissingTemplateIsRememberedSilentlyWhileAMissingParticleLogsAndRetries) {
  EXPECT_FALSE(mgr.GetTemplate("Ghost"));
  h.content.writeTemplate("Templates/Ghost", Root("Ghost"));
  // Drops the misses that the resource system itself remembers, so a second failure can come just
  // from the manager's cache although the template now exists.
  res.clearMisses();
  const auto before = res.diskLookups();
  EXPECT_FALSE(mgr.GetTemplate("Ghost"));  // the manager's own memory answers
  EXPECT_EQ(res.diskLookups(), before);
  EXPECT_EQ(h.errorLines(), 0);

  h.expectErrors(2);
  EXPECT_FALSE(mgr.GetParticle("Spark"));
  EXPECT_FALSE(mgr.GetParticle("Spark"));
  EXPECT_EQ(h.errorLines(), 2);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "파일 없다!!  Spark"), 2);
  // A failed particle is not cached, so once the template is there the next request finds it.
  h.content.writeTemplate("Particle/Spark", Root("Spark"));
  res.clearMisses();
  EXPECT_TRUE(mgr.GetParticle("Spark"));
  EXPECT_TRUE(mgr.GetParticle("SPARK"));  // now cached under the upper-cased name
}

TEST_F(ResourceManager, EmptyNamesAndLevelGroupsPickTheirAssets) {
  const auto empty = mgr.GetTexture("Empty");
  ASSERT_NE(empty, nullptr);
  // A blank name, item 0 and a negative engine level all end at the same shared texture, not at
  // null.
  EXPECT_EQ(mgr.GetTexture(""), empty);
  EXPECT_EQ(mgr.GetItemIcon(0), empty);
  EXPECT_EQ(mgr.GetCoreEngineIcon(-15), empty);

  h.content.writeTemplate("ItemObject/CoreEngine1", Root("CoreEngine1"));
  h.content.writeTemplate("ItemObject/CoreEngine2", Root("CoreEngine2"));
  struct Case { int level; const char* name; };
  // The expected names fit level / 10 + 1 with integer division that drops the fraction: 19 gives
  // 1 + 1 = 2, and -9 gives 0 + 1 = 1. For -10 the sum is 0, and no such object exists.
  for (const Case& k : {Case{0, "CoreEngine1"}, Case{9, "CoreEngine1"}, Case{-1, "CoreEngine1"}, Case{-9, "CoreEngine1"},
                        Case{10, "CoreEngine2"}, Case{19, "CoreEngine2"}, Case{-10, nullptr}, Case{-19, nullptr}}) {
    SCOPED_TRACE(k.level);
    Ref<SceneObject> o = mgr.GetCoreEngineObject(k.level);
    if (k.name) {
      ASSERT_TRUE(o);
      EXPECT_EQ(o->name(), k.name);
    } else {
      EXPECT_FALSE(o);
    }
  }
  for (const char* coin : {"MoveTicket", "MoveGold", "MoveGem"}) h.content.writeTemplate(std::string("Templates/") + coin, Root(coin));
  int counted = 0;
  // The lambda refers to a local variable, so it must not be called after this test; the fixture's
  // destructor removes it.
  ZRResourceManager::g_kServices.SetMoveCoin = [&](SceneObject&, int n, SceneObject*) { counted = n; };
  Ref<SceneObject> from = SceneObject::create("CoinFrom");
  // Kind 2 is the third coin, MoveGem; the 7 has to arrive unchanged at SetMoveCoin.
  Ref<SceneObject> gem = mgr.MoveCoin(2, 7, from.get());
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->name(), "MoveGem");
  EXPECT_EQ(gem->parent(), from.get());
  EXPECT_EQ(counted, 7);
  EXPECT_FALSE(mgr.MoveCoin(3, 1, from.get()));  // energy has no coin effect
}

TEST_F(ResourceManager, PathInstancesCarryTheirOwnDurationAndTheTemplateKeepsItsOwn) {
  Ref<SceneObject> proto = SceneObject::create("Orbit");
  auto& path = proto->addComponent<engine::tween::PathTween>();
  path.duration = 10.0f;
  path.autoPlay = false;
  // Registers the template directly under its path, with no file behind it. The object it was
  // built from can then be destroyed, since the template serves the later requests.
  res.add("Path/Orbit", engine::Template::fromObject(*proto));
  engine::destroy(proto.get());

  struct Case { float speed; bool pvp; float duration; };
  // Duration is the template's 10 divided by speed: 10 / 2 = 5, then 10 / 1 = 10, which would be 5
  // if the first instance had changed the template. PVP paths take no speed and run 40, four times
  // as long.
  for (const Case& k : {Case{2, false, 5}, Case{1, false, 10}, Case{0, true, 40}, Case{0.5f, false, 20}}) {
    // The first request loads "Path/Orbit" as written; the cache then answers in any case.
    Ref<SceneObject> inst = k.pvp ? mgr.GetPVPPath("ORBIT") : mgr.GetPath(k.speed == 2 ? "Orbit" : "orbit", k.speed);
    ASSERT_TRUE(inst);
    EXPECT_FLOAT_EQ(inst->getComponent<engine::tween::PathTween>()->duration, k.duration);
    EXPECT_EQ(inst->parent(), k.pvp ? nullptr : mgr.m_gTempDir.get());
  }
  SceneObject* dir = mgr.m_gTempDir.get();
  ASSERT_NE(dir, nullptr);
  // Closing clears the reference, and the next ordinary path has to build a new folder object for
  // itself.
  mgr.CloseTempDir();
  EXPECT_FALSE(mgr.m_gTempDir);
  ASSERT_TRUE(mgr.GetPath("Orbit", 1));
  EXPECT_NE(mgr.m_gTempDir.get(), nullptr);

  h.expectErrors(1);
  EXPECT_FALSE(mgr.GetPath("Nowhere", 1));
}

TEST_F(ResourceManager, FaceDownloadsLeaveOnePerTenthOfASecondAndCacheTheirAnswers) {
  // Each call returns null at once and queues a request; the answer comes later through the
  // handler.
  for (int id : {7, 8, 7, 9}) EXPECT_EQ(mgr.GetFaceTexture(id), nullptr);
  // Four requests spaced 0.1 s apart fit well inside 0.55 s, so the queue should be drained by
  // then.
  h.stepSeconds(0.55f);
  ASSERT_EQ(asks.size(), 4u);
  EXPECT_EQ(asks[0].id, 7);
  EXPECT_EQ(asks[2].id, 7);  // nothing keeps a pending id from being queued again
  // The small allowance absorbs float rounding when two clock readings are subtracted.
  for (std::size_t i = 1; i < asks.size(); ++i) EXPECT_GE(asks[i].time - asks[i - 1].time, 0.1f - 1e-4f);
  EXPECT_TRUE(mgr.m_kFaceReceiveList.empty());

  // "ok": decoded, written as JPG under the persistent folder, cached.
  const engine::Bytes png = Png(16, 16);
  asks[0].fuc(Json{{"Result", "ok"}, {"_id", 7}, {"Filedata", Json::binary(png)}});
  const auto file = engine::platform::files::readAll(h.persistentPath() / "7");
  ASSERT_TRUE(file);
  ASSERT_GE(file->size(), 2u);
  // FF D8 is the JPEG start marker; the reply held a PNG, so this shows the picture was encoded
  // again before it was stored.
  EXPECT_EQ((*file)[0], 0xFF);
  EXPECT_EQ((*file)[1], 0xD8);
  const auto tex = mgr.GetFaceTexture(7);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 16);

  // A fresh cache reads the device file instead of asking again.
  mgr.m_FaceImage.clear();
  EXPECT_NE(mgr.GetFaceTexture(7), nullptr);
  EXPECT_TRUE(mgr.m_kFaceReceiveList.empty());

  // Any other result: the default picture for the rest of the run, and no new request.
  asks[1].fuc(Json{{"Result", "fail"}, {"_id", 8}});
  EXPECT_EQ(mgr.GetFaceTexture(8), mgr.GetTexture("chobo_1"));
  EXPECT_TRUE(mgr.m_kFaceReceiveList.empty());
  EXPECT_FALSE(engine::platform::files::exists(h.persistentPath() / "8"));
  // A later success does not replace an entry that is already there.
  asks[2].fuc(Json{{"Result", "ok"}, {"_id", 8}, {"Filedata", Json::binary(png)}});
  EXPECT_EQ(mgr.GetFaceTexture(8), mgr.GetTexture("chobo_1"));
}

TEST_F(ResourceManager, UnusablePictureRepliesAreRefusedAndLeaveStoredFilesAlone) {
  const engine::Bytes stored = Png(4, 4);
  // A stored picture for 30 exists before the bad reply comes in, to show that a refusal neither
  // overwrites nor deletes it.
  ASSERT_TRUE(engine::platform::files::writeAll(h.persistentPath() / "30", stored));
  engine::Bytes cut = Png(16, 16);
  // Keeps the beginning of a real PNG but loses its end, so it looks right at first and fails
  // while decoding.
  cut.resize(cut.size() / 2);
  struct Case { int id; Json reply; };
  const std::vector<Case> cases{
      {30, Json{{"Result", "ok"}, {"_id", 30}, {"Filedata", Json::binary(Png(1025, 1))}}},  // too wide
      {31, Json{{"Result", "ok"}, {"_id", 31}, {"Filedata", Json::binary(Png(1, 2000))}}},  // too tall
      {32, Json{{"Result", "ok"}, {"_id", 32}, {"Filedata", Json::binary(cut)}}},
      {33, Json{{"Result", "ok"}, {"_id", 33}, {"Filedata", Json::binary(engine::Bytes{'G', 'I', 'F', '8'})}}},
      {34, Json{{"Result", "ok"}, {"_id", 34}}},
      {35, Json{{"_id", 35}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    mgr.FaceReceiveData(k.reply);
    // operator[] would add a null entry for an unknown id, and that would differ from the default
    // picture, so this also proves an entry was stored.
    EXPECT_EQ(mgr.m_FaceImage[k.id], mgr.GetTexture("chobo_1"));
    // 30 is left out because its file was put there above; its bytes are compared after the loop.
    if (k.id != 30) {
      EXPECT_FALSE(engine::platform::files::exists(h.persistentPath() / std::to_string(k.id)));
    }
  }
  EXPECT_EQ(*engine::platform::files::readAll(h.persistentPath() / "30"), stored);
  // A picture of 1024 x 1024 is still taken.
  mgr.FaceReceiveData(Json{{"Result", "ok"}, {"_id", 36}, {"Filedata", Json::binary(Png(1024, 1024))}});
  // The limit is inclusive: 1024 passes on both sides, while 1025 in the first case was refused.
  EXPECT_NE(mgr.m_FaceImage[36], mgr.GetTexture("chobo_1"));
}

}  // namespace
