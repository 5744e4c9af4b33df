/*
 * Lists the distinct icon names of the item sheet, builds a small scene with a model for each name
 * that has a usable template, and runs a Make3DIcon routine that hands finished PNG bytes to a
 * writer callback. The order is fixed: backend, runtime, registered types, tables, models,
 * cameras, then the routine. Without a GL backend the same run goes ahead and reports why nothing
 * was drawn.
 */
#include "tools/kit/ZRIconTool.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_target.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/kit/Make3DIcon.hpp"

#ifdef ZR_HAVE_GL
#include "engine/render/gl/gl_backend.hpp"
#endif

namespace ZRIconTool {

std::vector<ICONDATA> MakeIconList(const ZRTableManager& tables) {
  std::vector<ICONDATA> list;
  const ZRTableManager::ZRLoadCSV* sheet = tables.GetTable(kItemSheet);
  if (sheet == nullptr) return list;
  const std::int32_t count = tables.GetTableCount(kItemSheet);
  std::set<std::string> seen;
  for (std::int32_t key = 1; key <= count; ++key) {
    std::string name = sheet->GetString(key, "iconame");
    // The empty test comes first, so blank names stay out of the set. Rows named a, b, a give the
    // entries a and b, and the third row's type and file are ignored. The set keeps its own copy,
    // which leaves name free to be moved below.
    if (name.empty() || !seen.insert(name).second) continue;
    list.push_back({std::move(name), sheet->GetString(key, "type"), sheet->GetString(key, "filename")});
  }
  return list;
}

namespace {

// Side of the capture camera's square target.
constexpr int kIconSide = 128;
// The capture's key colour: magenta, which no model is painted with.
const engine::Color kKey{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

// Needs three entries in args: pack, content root and output folder. The cheap checks on them come
// before a renderer or runtime is brought up.
int RunIcons(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ZRTool::TypeRegistration& registerGameTypes) {
  if (!registerGameTypes) {
    err << "zrtool icons: the game's scene types are not registered\n";
    return 1;
  }
  const std::optional<engine::Bytes> pack = engine::platform::files::readAll(args[0]);
  if (!pack) {
    err << "zrtool icons: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  const std::filesystem::path root(args[1]);
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    err << "zrtool icons: \"" << args[1] << "\" is not a folder\n";
    return 1;
  }
  const std::filesystem::path output(args[2]);

  std::string why;
  std::unique_ptr<engine::render::RenderBackend> backend;
#ifdef ZR_HAVE_GL
  // On failure why receives the reason, which the last line of the report prints.
  backend = engine::render::gl::GlBackend::createOffscreen(&why);
#else
  why = "this build has no GL renderer";
#endif
  // Noted now because the runtime's factory moves the backend away, after which the pointer is
  // null in both cases.
  const bool drawing = backend != nullptr;

  // The runtime's persistent folder, a scratch folder removed on return.
  const ZRTool::ScratchFolder scratch("zrtool-icons");
  // The scratch folder is declared before the runtime, so on each return the runtime is destroyed
  // first and the folder removed after it.
  if (scratch.path().empty()) {
    err << "zrtool icons: cannot make a scratch folder\n";
    return 1;
  }
  engine::RuntimeConfig config;
  config.dataPath = root;
  config.persistentPath = scratch.path();
  config.appFolder = "zrtool";
  config.secretStore = [] { return std::make_unique<engine::platform::MemorySecretStore>(); };
  // The factory moves from the local pointer, so it can supply the backend once.
  if (drawing) config.renderBackend = [&backend] { return std::move(backend); };
  engine::Runtime rt(config);
  rt.resources().setRoot(root);
  // Has to precede the model loop, since the templates are made with these types.
  registerGameTypes(rt.registry());

  using engine::Ref;
  using engine::SceneObject;
  Ref<SceneObject> tablesObject = SceneObject::create("Table");
  ZRFileManager& files = tablesObject->addComponent<ZRFileManager>();
  ZRTableManager& tables = tablesObject->addComponent<ZRTableManager>();
  if (!files.LoadPack(*pack)) {
    err << "zrtool icons: " << args[0] << ": the data pack does not decode\n";
    return 1;
  }
  // Called after the pack has loaded and before the item sheet is looked up.
  tables.ReceiveCSV(engine::Json::object());
  const ZRTableManager::ZRLoadCSV* sheet = tables.GetTable(kItemSheet);
  if (sheet == nullptr) {
    err << "zrtool icons: " << args[0] << ": the data pack has no item sheet \"" << kItemSheet << "\"\n";
    return 1;
  }

  // The models: the item template of each icon name's first row, named after the icon.
  const std::vector<ICONDATA> icons = MakeIconList(tables);
  Ref<SceneObject> dir = SceneObject::create("IconModels");
  int models = 0;
  for (const ICONDATA& icon : icons) {
    const std::string& file = icon.szFile;
    // The name comes from the sheet and is joined to a resource path, so it must be a plain name.
    // An empty or unsuitable name, a missing template or a failed instantiation leaves out that
    // model without ending the run, so the model count can be below the icon count.
    if (file.empty() || !engine::platform::files::isPlainName(file)) continue;
    const std::shared_ptr<engine::Template> templ = rt.resources().templ("ItemObject/" + file);
    if (!templ) continue;
    Ref<SceneObject> model = engine::instantiate(*templ, dir.get());
    if (!model) continue;
    // The model carries the icon's name, which differs from its template's file name where the
    // sheet says so.
    model->setName(icon.szName);
    ++models;
  }

  Ref<SceneObject> eye = SceneObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->addComponent<engine::render::Camera>().background = kKey;
  eye->transform().setPosition({2.0f, 2.0f, -3.0f});
  eye->transform().lookAt({0.0f, 0.0f, 0.0f});
  Ref<SceneObject> captureObject = SceneObject::create("IconCamera");
  engine::render::Camera& capture = captureObject->addComponent<engine::render::Camera>();
  // Clearing to the key colour leaves it in each pixel the model does not cover. The maker's
  // m_kAlpha must be that same colour, so change both together.
  capture.clear = engine::render::CameraClear::SolidColor;
  capture.background = kKey;
  capture.target = std::make_shared<engine::render::RenderTarget>(kIconSide, kIconSide);

  Ref<SceneObject> maker = SceneObject::create("Make3DIcon");
  Make3DIcon& icon = maker->addComponent<Make3DIcon>();
  icon.m_Camera = Ref<engine::render::Camera>(&capture);
  icon.m_gBox = SceneObject::create("Box");
  icon.m_gBox->setActive(false);
  icon.m_gDir = dir;
  icon.m_kAlpha = kKey;
  icon.m_Pan = SceneObject::create("Pan");
  icon.m_tIconDir = SceneObject::create("IconDir");
  int written = 0;
  std::string writeError;
  // Holds references to output, written and writeError, all locals that must live until the run
  // below has ended. A name that is not plain is logged and skipped without failing the run. A
  // failed write keeps the first error, and later icons are still tried.
  icon.m_kWriter = [&](const std::string& szPath, const engine::Bytes& png) {
    const std::filesystem::path relative(szPath);
    if (!engine::platform::files::isPlainName(relative.filename().string())) {
      engine::log::warn("zrtool icons: the icon name of \"" + szPath + "\" is not a plain file name; skipped");
      return;
    }
    std::string error;
    if (ZRTool::WriteFileAtomically(output / relative, png, error)) {
      ++written;
    } else if (writeError.empty()) {
      writeError = error;
    }
  };

  // Starting the routine needs the maker's fields set, so it comes after all of them. The frames
  // of runUntil carry it on.
  icon.startRoutine(icon.Run(), "Run");
  // A bound that grows with the list, so a routine that does not finish cannot hang the tool: 10
  // icons allow 4 * 10 + 16 = 56 frames.
  const int maxFrames = 4 * static_cast<int>(icons.size()) + 16;
  if (!rt.runUntil([&] { return icon.runningRoutineCount() == 0; }, maxFrames)) {
    err << "zrtool icons: the capture run did not end\n";
    return 1;
  }
  // Reported once the run is over, so icons written before or after the failed one may already be
  // in the output folder.
  if (!writeError.empty()) {
    err << "zrtool icons: " << writeError << "\n";
    return 1;
  }
  out << "zrtool icons: " << icons.size() << " icon names, " << models << " models, " << written << " icons -> "
      << (output / "ItemIcon").string() << "\n";
  // Drawing nothing for want of a renderer still exits with 0; this line tells it apart from a run
  // that had no models.
  if (!drawing) out << "zrtool icons: the null renderer draws nothing (" << why << "); no icon written\n";
  return 0;
}

}  // namespace ZRIconTool
