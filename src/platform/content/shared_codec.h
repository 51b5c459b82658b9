#pragma once

#include <memory>

#include "platform/content/fields.h"

namespace altar {

// Shared records (entries that several lists and callers hold at once) are written like the
// record itself; null stays null. A copy gets its own records, never the source's.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool read(const FieldJson& j, std::shared_ptr<T>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        auto fresh = std::make_shared<T>();
        const bool ok = FieldCodec<T>::read(j, *fresh, ctx);
        v = std::move(fresh);
        return ok;
    }
    static FieldJson write(const std::shared_ptr<T>& v, FieldContext& ctx) {
        return v ? FieldCodec<T>::write(*v, ctx) : FieldJson(nullptr);
    }
    static void copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, FieldContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        auto fresh = std::make_shared<T>();
        FieldCodec<T>::copy(*from, *fresh, ctx);
        to = std::move(fresh);
    }
};

}  // namespace altar
