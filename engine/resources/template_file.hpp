#pragma once
// The template and scene file formats.
//
// Template: {"format": "engine-template/1", "root": node}. Scene: {"format": "engine-scene/1",
// "look": {...}, "objects": [node...]}. A node: "name" (required), "active" (true), "tag"
// ("Untagged"), "layer" (number or layer name, 0), "transform" {"position", "euler", "scale"},
// "rect" {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size"} (present: a UI object;
// "size" is the size delta), "components" [{"type": "<registered name>", "enabled": bool,
// <field>: <value>...}], "children" [node | {"instance": "<template path>", "name", "active",
// "transform", "overrides": [{"object": "<path in the copy>" ("." the copy's root, the default),
// "type": "<component type on it>", "enabled": bool, <field>: <value>...}]}]. References {"ref": "a/b"} name objects
// from the template root ("." is the root; in scene files from a root, "/Canvas/x" alike), first match in child order;
// they resolve once the whole tree exists; an override's references resolve in the document, not the copy.
//
// Objects nest at most 50 levels (100 JSON levels, the most any JSON reader takes).
//
// Loading is strict: an unknown member, type or field, a value of the wrong kind or an unresolved
// reference refuses the file with a warning naming the file and the JSON pointer. A missing
// {"res": ...} leaves its field empty with a warning.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/scene_manager.hpp"

namespace engine {

class Resources;
class Template;

// Builds the prototype tree of a template document (detached, nothing wakes). Null on a load
// error; `file` names the document in warnings. Needs a scene world.
std::shared_ptr<Template> readTemplate(const nlohmann::ordered_json& doc, std::string_view file,
                                       Resources& resources);

// Makes the objects of a scene document in the active scene and applies its look. Wakes are held
// while building; outside a scene builder the creation pass follows at once, inside one the
// manager's pass does it. False on a load error (nothing of the file is left).
bool buildScene(const nlohmann::ordered_json& doc, std::string_view file, Resources& resources);

// Reads {root}/{path}.scene.json and builds it. False (warning) when missing or refused.
bool loadSceneFile(Resources& resources, std::string_view path);
// A SceneManager builder that loads the scene file at path through Resources::current().
SceneManager::Builder sceneFileBuilder(std::string path);

}  // namespace engine
