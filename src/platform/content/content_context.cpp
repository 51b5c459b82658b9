/*
 * Turns a failed field read into an error line that names its place, and answers a codec's
 * questions about assets, component types and scenes from the library. A reader first sets the
 * place with at(), then runs the codec, which calls error() with the message alone. The file name,
 * the place and the test for repeats are added here.
 */
#include "platform/content/content_context.h"

#include "platform/content/asset_library.h"
#include "platform/content/type_registry.h"

namespace altar {

ContentContext::ContentContext(AssetLibrary& library, std::string file)
    : library_(library), file_(std::move(file)) {}

void ContentContext::at(std::string_view object, std::string_view scope, std::string_view name) {
    object_ = object;
    scope_ = scope;
    name_ = name;
}

std::string ContentContext::currentField() const {
    std::string field(scope_);
    if (!name_.empty()) {
        field += field.empty() ? "" : ".";
        field += name_;
    }
    return field;
}

void ContentContext::problemAt(std::string_view object, std::string_view field,
                               std::string_view message) {
    at(object, field);
    error(message);
}

void ContentContext::error(std::string_view message) {
    // Set before the repeat test, so a problem that prints no line still fails the file.
    failed_ = true;
    std::string where(object_);
    const std::string field = currentField();
    if (!field.empty()) {
        where += where.empty() ? "" : ": ";
        where += field;
    }
    // Object "Canvas/Timer", scope "Image" and name "fillAmount" give "Canvas/Timer:
    // Image.fillAmount"; a second problem there is dropped, even with another message.
    if (reported_.insert(where).second) {
        library_.report().error(file_, where, message);
    }
}

const Asset* ContentContext::findAsset(std::string_view path, const std::type_info&) {
    return library_.findFor(path, *this);
}

void ContentContext::deferReference(std::string, std::function<bool(Object*)>) {
    error("a data asset cannot refer to scene objects");
}

const TypeInfo* ContentContext::componentType(std::string_view name) {
    const auto* type = library_.types().component(name);
    return type != nullptr ? type->info : nullptr;
}

std::string ContentContext::typeName(const std::type_info& type) {
    return library_.typeName(type);
}

bool ContentContext::knowsScene(std::string_view name) {
    return library_.hasScene(name);
}

}  // namespace altar
