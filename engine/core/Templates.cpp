/*
 * Turns JSON node trees into scene objects in stages, so that no object goes live half set up.
 * Stage makes an inactive holder, and a Builder builds the tree under it, applying names,
 * transforms and components at once but queueing component fields. The rect hooks then run over
 * the finished tree, and Bind applies the queue last, when the objects a field may refer to exist.
 * Release moves the root out to its real parent and destroys the holder. A failing step leaves its
 * text in Builder::error, which Stage logs once before discarding the copy.
 */
#include "engine/core/Templates.h"

#include <map>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

using nlohmann::json;

// Counts links from template to template, not levels of children. The outermost template has depth
// 0, so depths 0 to 16 load and 17 fails, which is also what ends a template that includes itself.
constexpr int kMaxNesting = 16;

Templates::RectHook& Hook() {
    static Templates::RectHook hook;
    return hook;
}

// A field assignment put off until the whole tree exists. The value and file name are copied,
// since the parsed document may be released before Bind runs; the setter is a pointer into the
// registry's entry, which must stay in place until then.
struct Binding {
    Ref<Component> component;
    std::string typeName;
    std::string field;
    const ComponentRegistry::FieldSetter* setter;
    json value;
    Ref<SceneObject> root;
    std::string file;
};

// Parsed templates by path, valid while the resources do not change.
std::shared_ptr<const json> Load(std::string_view path, std::string& error) {
    // Held as shared pointers so that a build still walking a document keeps it when the cache is
    // cleared. Failures are not stored, so a later call tries the path again.
    static std::map<std::string, std::shared_ptr<const json>, std::less<>> cache;
    static std::uint64_t generation = 0;
    if (generation != Resources::Generation()) {
        cache.clear();
        generation = Resources::Generation();
    }
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    if (!Resources::Exists(path)) {
        error = "no such resource";
        return nullptr;
    }
    auto text = Resources::ReadText(path);
    if (!text) {
        error = "cannot be read";
        return nullptr;
    }
    json node = json::parse(*text, nullptr, false);
    if (node.is_discarded()) {
        // Parse again with exceptions only to learn where it went wrong.
        error = "bad JSON";
        try {
            json again = json::parse(*text);
        } catch (const json::parse_error& e) {
            error = fmt::format("bad JSON: {}", e.what());
        }
        return nullptr;
    }
    auto shared = std::make_shared<const json>(std::move(node));
    cache.emplace(std::string(path), shared);
    return shared;
}

class Builder {
public:
    explicit Builder(SceneObject* holder) : holder_(holder) {}

    std::string error;

    // Passes a null root to BuildNode, so this template's own top object becomes the root for its
    // references, even when another template includes it.
    SceneObject* BuildTemplate(std::string_view path, SceneObject* parent, int depth) {
        if (depth > kMaxNesting) {
            error = fmt::format("templates nested more than {} deep at '{}'", kMaxNesting, path);
            return nullptr;
        }
        std::string parseError;
        std::shared_ptr<const json> node = Load(path, parseError);
        if (!node) {
            error = fmt::format("template '{}': {}", path, parseError);
            return nullptr;
        }
        std::string file(path);
        return BuildNode(*node, parent, nullptr, file, depth);
    }

    SceneObject* BuildNode(const json& node, SceneObject* parent, SceneObject* root,
                           const std::string& file, int depth) {
        if (!node.is_object()) {
            error = fmt::format("template '{}': a node must be a JSON object", file);
            return nullptr;
        }
        SceneObject* obj = nullptr;
        bool extending = false;
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) {
                error = fmt::format("template '{}': \"template\" must be a resource path", file);
                return nullptr;
            }
            // The nested template queues its fields first and this node's are queued after them,
            // so for a field set by both, this node's value is bound last and stays.
            obj = BuildTemplate(it->get<std::string>(), parent, depth + 1);
            if (!obj) {
                // Each including template puts its name in front, giving for instance "template
                // 'A': template 'B': no such resource".
                error = fmt::format("template '{}': {}", file, error);
                return nullptr;
            }
            extending = true;
        } else {
            std::string name = "Object";
            if (auto n = node.find("name"); n != node.end() && n->is_string())
                name = *n;
            obj = SceneObject::Create(name, parent);
        }
        // On failure the object is left under the holder, which Stage destroys as a whole, so
        // nothing is undone here.
        if (!ApplyNode(*obj, node, root ? root : obj, file, extending, depth))
            return nullptr;
        return obj;
    }

    bool Fail(const std::string& file, SceneObject& obj, const std::string& what) {
        error = fmt::format("template '{}': node '{}': {}", file, RelPath(obj), what);
        return false;
    }

    // Applies only the keys present, so an extended object keeps what the node leaves out. The
    // name goes first, so that later error messages show the new one.
    bool ApplyNode(SceneObject& obj, const json& node, SceneObject* root, const std::string& file,
                   bool extending, int depth) {
        if (auto n = node.find("name"); n != node.end()) {
            if (!n->is_string())
                return Fail(file, obj, "\"name\" must be a string");
            obj.SetName(n->get<std::string>());
        }
        if (auto a = node.find("active"); a != node.end()) {
            if (!a->is_boolean())
                return Fail(file, obj, "\"active\" must be true or false");
            obj.SetActive(a->get<bool>());
        }
        if (auto l = node.find("layer"); l != node.end()) {
            if (!l->is_string())
                return Fail(file, obj, "\"layer\" must be a string");
            obj.SetLayer(l->get<std::string>());
        }
        std::string err;
        BindContext none;
        if (auto p = node.find("position"); p != node.end()) {
            if (!FieldCodec<Vector3>::Read(*p, obj.transform().localPosition, none, err))
                return Fail(file, obj, "\"position\": " + err);
        }
        if (auto p = node.find("rotation"); p != node.end()) {
            Vector3 e;
            if (!FieldCodec<Vector3>::Read(*p, e, none, err))
                return Fail(file, obj, "\"rotation\": " + err);
            obj.transform().SetLocalEulerAngles(e);
        }
        if (auto p = node.find("scale"); p != node.end()) {
            if (!FieldCodec<Vector3>::Read(*p, obj.transform().localScale, none, err))
                return Fail(file, obj, "\"scale\": " + err);
        }
        if (auto r = node.find("rect"); r != node.end()) {
            if (!r->is_object())
                return Fail(file, obj, "\"rect\" must be an object");
            // Works on a copy, as rectJson() is read-only. The patch keeps keys the node omits and
            // removes those it sets to null: {"a":1,"b":2} patched with {"b":null,"c":3} gives
            // {"a":1,"c":3}.
            json merged = obj.rectJson().is_object() ? obj.rectJson() : json::object();
            merged.merge_patch(*r);
            obj.SetRectJson(std::move(merged));
        }
        if (auto cs = node.find("components"); cs != node.end()) {
            if (!cs->is_array())
                return Fail(file, obj, "\"components\" must be an array");
            for (const auto& c : *cs) {
                if (!ApplyComponent(obj, c, root, file, extending))
                    return false;
            }
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            if (!ch->is_array())
                return Fail(file, obj, "\"children\" must be an array");
            for (const auto& child : *ch) {
                SceneObject* existing = nullptr;
                // Only a plain named entry can extend a child of the copy; one with its own
                // "template" makes a new child. The first child of that name is taken, and the
                // search includes children added earlier in this loop.
                if (extending && child.is_object() && !child.contains("template")) {
                    if (auto n = child.find("name"); n != child.end() && n->is_string()) {
                        for (int i = 0; i < obj.childCount() && !existing; ++i) {
                            if (obj.GetChild(i)->name() == n->get<std::string>())
                                existing = obj.GetChild(i);
                        }
                    }
                }
                if (existing) {
                    if (!ApplyNode(*existing, child, root, file, true, depth))
                        return false;
                } else if (!BuildNode(child, &obj, root, file, depth)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool ApplyComponent(SceneObject& obj, const json& c, SceneObject* root, const std::string& file,
                        bool extending) {
        if (!c.is_object())
            return Fail(file, obj, "a component must be a JSON object");
        auto t = c.find("type");
        if (t == c.end() || !t->is_string())
            return Fail(file, obj, "a component needs a \"type\"");
        std::string typeName = t->get<std::string>();
        const ComponentRegistry::TypeEntry* type = ComponentRegistry::Find(typeName);
        if (!type)
            return Fail(file, obj, fmt::format("unknown component type '{}'", typeName));
        // When not extending, two entries of one type give two components.
        Component* comp = extending ? type->find(obj) : nullptr;
        if (!comp)
            comp = type->add(obj);
        // JSON object keys are iterated in sorted order, so fields are queued by name and not as
        // written. "enabled" takes effect at once, ahead of the queued fields.
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type")
                continue;
            if (key == "enabled") {
                if (!it->is_boolean())
                    return Fail(file, obj, typeName + ".enabled must be true or false");
                comp->SetEnabled(it->get<bool>());
                continue;
            }
            auto f = type->fields.find(key);
            if (f == type->fields.end())
                return Fail(file, obj, fmt::format("unknown field {}.{}", typeName, key));
            bindings_.push_back(Binding{Ref<Component>(comp), typeName, key, &f->second, *it,
                                        Ref<SceneObject>(root), file});
        }
        return true;
    }

    // Visits parents before children, so a hook can rely on the parent's rect having been handled.
    // An object with a null rect is passed over, but its children are still visited.
    bool RunRectHooks(SceneObject& o) {
        if (!o.rectJson().is_null() && Hook()) {
            std::string err;
            if (!Hook()(o, err)) {
                error = fmt::format("node '{}': rect: {}", RelPath(o), err);
                return false;
            }
        }
        for (int i = 0; i < o.childCount(); ++i) {
            if (!RunRectHooks(*o.GetChild(i)))
                return false;
        }
        return true;
    }

    bool Bind() {
        for (const auto& b : bindings_) {
            Component* comp = b.component.get();
            // A component whose Ref has become empty since it was queued is skipped and does not
            // fail the copy.
            if (!comp)
                continue;
            BindContext ctx{b.root.get(), comp->gameObject(), b.file};
            std::string err;
            if (!(*b.setter)(*comp, b.value, ctx, err)) {
                error = fmt::format("template '{}': node '{}': field {}.{}: {}", b.file,
                                    RelPath(*comp->gameObject()), b.typeName, b.field, err);
                return false;
            }
        }
        return true;
    }

    // Stops at the holder so that messages show the path within the template, such as
    // "WinDialog/Panel", without "(staging)".
    std::string RelPath(const SceneObject& o) const {
        std::string p = o.name();
        for (const SceneObject* q = o.parent(); q && q != holder_; q = q->parent()) {
            p = q->name() + "/" + p;
        }
        return p;
    }

private:
    SceneObject* holder_;
    std::vector<Binding> bindings_;
};

detail::StagedCopy Stage(const std::function<SceneObject*(Builder&, SceneObject*)>& build,
                         std::string_view what) {
    detail::StagedCopy staged;
    staged.holder = SceneObject::Create("(staging)");
    staged.holder->SetActive(false);
    Builder builder(staged.holder);
    SceneObject* root = build(builder, staged.holder);
    // Evaluation stops at the first failing step, so its message is the one logged and no field is
    // set on a tree whose build or rect hooks failed.
    bool ok = root && builder.RunRectHooks(*root) && builder.Bind();
    if (!ok) {
        Log::Error(fmt::format("{} failed: {}", what, builder.error));
        detail::DiscardStaging(staged);
        return staged;
    }
    staged.root = root;
    return staged;
}

}  // namespace

Templates::RectHook Templates::SetRectHook(RectHook hook) {
    RectHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

namespace detail {

// The copy stays inactive under the holder; the caller moves the root out and then passes the
// result to DiscardStaging, as Release does.
StagedCopy StageTemplate(std::string_view templatePath, std::string_view what) {
    return Stage(
        [&](Builder& b, SceneObject* holder) { return b.BuildTemplate(templatePath, holder, 0); },
        what);
}

void DiscardStaging(StagedCopy& staged) {
    if (staged.holder)
        Object::DestroyImmediate(staged.holder);
    staged.holder = nullptr;
    staged.root = nullptr;
}

}  // namespace detail

namespace {

SceneObject* Release(detail::StagedCopy staged, SceneObject* parent) {
    if (!staged.root)
        return nullptr;
    SceneObject* root = staged.root;
    // Must come before discarding, as the holder takes whatever is still under it along. With
    // false the local transform is kept, so the template's position counts relative to the new
    // parent.
    root->SetParent(parent, false);
    detail::DiscardStaging(staged);
    return root;
}

}  // namespace

SceneObject* Templates::Instantiate(std::string_view templatePath, SceneObject* parent) {
    return Release(
        detail::StageTemplate(templatePath, fmt::format("Instantiate '{}'", templatePath)), parent);
}

// Starts with no root, so "@" paths count from this node itself, and the source name stands where
// a template path would in error messages.
SceneObject* Templates::InstantiateJson(const nlohmann::json& node, SceneObject* parent,
                                        std::string_view sourceName) {
    std::string file(sourceName);
    auto staged =
        Stage([&](Builder& b,
                  SceneObject* holder) { return b.BuildNode(node, holder, nullptr, file, 0); },
              fmt::format("Instantiate '{}'", sourceName));
    return Release(staged, parent);
}

}  // namespace engine
