#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "counters/item_object.h"
#include "level/obj_dimension_type.h"
#include "platform/content/sprite.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace altar {

// One of several alternative items shown at one place: the children of its object that carry
// an ItemObject. Next and previous step through them (wrapping around); in sprite mode the
// object's own sprite renderer shows the choice and a row of thumbnails (copies of the
// hidden "thumbTemplate" of `container`: a Toggle, "NameText" and "ItemImage") picks one.
class InterchangableObj : public Component {
  public:
    std::int32_t ObjIndex = 0;
    Handle<SceneObject> currentObj;
    Handle<SpriteRenderer> sr;
    ObjDimensionType ObjType = ObjDimensionType::Sprite;
    std::vector<Handle<ItemObject>> createdObj;
    Handle<SceneObject> container;
    Handle<SceneObject> shopItemTemplate;

    template <class F>
    static void describe(F& f) {
        f.field("ObjIndex", &InterchangableObj::ObjIndex);
        f.field("ObjType", &InterchangableObj::ObjType);
        f.field("container", &InterchangableObj::container);
        f.action("PositiveItemIndex", &InterchangableObj::PositiveItemIndex);
        f.action("NegativeItemIndex", &InterchangableObj::NegativeItemIndex);
        f.action("SelectItemIndex", &InterchangableObj::SelectItemIndex);
    }

    void onCreate() override;
    void onStart() override;

    void CreateObjs();
    void SpawnObjs();
    void SetSprite();
    void CreateThumbnailButton(const Sprite* itemSprite, const std::string& itemName,
                               std::int32_t itemCost, std::int32_t positionIndex);
    void PositiveItemIndex();
    void NegativeItemIndex();
    void SelectItemIndex(std::int32_t index);

  private:
    // False (logged once) when there is nothing to choose from.
    bool hasAlternatives();
    void refresh();
    void hideAll();
    void showChosen();

    bool reportedEmpty_ = false;
};

}  // namespace altar
