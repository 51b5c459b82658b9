#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/content/fields.h"

namespace altar {

class AssetLibrary;

// The field context of one content file being read. Each place reports at most one problem
// (a list of ten bad numbers is one line, not ten), assets are found through the library,
// and object references are refused: data assets cannot point into a scene. The tree reader
// extends it to resolve references among the objects of a scene or template.
class ContentContext : public FieldContext {
  public:
    ContentContext(AssetLibrary& library, std::string file);

    // The place that problems now name: an object path ("Canvas/Timer", empty in an asset)
    // and a field, `scope` and `name` joined by a dot ("Image" and "fillAmount"). The place
    // is only put into words when something is wrong there, so reading a large file builds
    // no texts; the viewed texts must outlive the reads at this place.
    void at(std::string_view object, std::string_view scope, std::string_view name = {});
    std::string currentObject() const { return std::string(object_); }
    std::string currentField() const;
    // Reports a problem at a place of the file outside any field read through a codec.
    void problemAt(std::string_view object, std::string_view field, std::string_view message);
    bool failed() const { return failed_; }
    const std::string& file() const { return file_; }
    AssetLibrary& library() const { return library_; }

    void error(std::string_view message) override;
    const Asset* findAsset(std::string_view path, const std::type_info& type) override;
    void deferReference(std::string path, std::function<bool(Object*)> assign) override;
    Object* remap(Object* original) override { return original; }
    std::string referenceText(const Object*) override { return {}; }
    const TypeInfo* componentType(std::string_view name) override;
    std::string typeName(const std::type_info& type) override;
    bool knowsScene(std::string_view name) override;

  private:
    AssetLibrary& library_;
    std::string file_;
    std::string_view object_;
    std::string_view scope_;
    std::string_view name_;
    std::unordered_set<std::string> reported_;  // places already named by an error line
    bool failed_ = false;
};

}  // namespace altar
