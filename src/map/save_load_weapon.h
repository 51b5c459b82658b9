#pragma once

#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/component.h"
#include "platform/events/event.h"
#include "platform/ui/text.h"

namespace altar {

// A test saver: stores the names of two configured assets and finds them again by name
// under "WeaponPartSO/", writing a running log into a label. Only its developer keys run it.
class SaveLoadWeapon : public Component {
  public:
    static Handle<SaveLoadWeapon> Instance;  // the last one created

    Event<EmptyEventArgs, SaveLoadWeapon> OnDataHandlerCompleted;
    Handle<Text> dbgText;
    const Asset* test1 = nullptr;
    const Asset* test2 = nullptr;
    std::vector<const Asset*> testlist1;  // what the last load found again

    template <class F>
    static void describe(F& f) {
        f.field("dbgText", &SaveLoadWeapon::dbgText);
        f.field("test1", &SaveLoadWeapon::test1);
        f.field("test2", &SaveLoadWeapon::test2);
        f.action("SaveNodeData", &SaveLoadWeapon::saveNodeDataVoid);
        f.action("LoadNodeData", &SaveLoadWeapon::LoadNodeData);
    }

    void onCreate() override { Instance = this; }
    void onUpdate() override;

    // False (with an error line) when nothing was written.
    bool SaveNodeData();
    void LoadNodeData();
    static std::vector<std::string> ParseSOToString(const std::vector<const Asset*>& objects);

  private:
    void saveNodeDataVoid() { SaveNodeData(); }
    void append(const std::string& line);
};

}  // namespace altar
