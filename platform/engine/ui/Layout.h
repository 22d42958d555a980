#pragma once
#include <memory>

#include "engine/ui/Widget.h"

namespace engine {

/// A plain container widget of a given size: pages of a page view, rows of a list, the
/// inner container of a scroll view. Children keep the positions they are given. It takes
/// no touches of its own unless touch is enabled. Main thread only.
class Layout : public Widget {
public:
    /// An empty layout of size zero.
    static std::shared_ptr<Layout> create();
    /// An empty layout of `size`.
    static std::shared_ptr<Layout> create(Size size);
};

/// A layout that can stack its children in a column: arrangeChildren() places them from
/// the top edge downwards in the order they draw, each horizontally centred, with
/// `spacing` points between them. Until then (and for children added later) positions
/// stay as given. Main thread only.
class VBox : public Layout {
public:
    static std::shared_ptr<VBox> create();
    static std::shared_ptr<VBox> create(Size size);

    void setSpacing(float spacing) { spacing_ = spacing; }
    float spacing() const { return spacing_; }
    /// Stacks the current children (see the class comment).
    void arrangeChildren();

private:
    float spacing_ = 0.0f;
};

using LayoutPtr = std::shared_ptr<Layout>;
using VBoxPtr = std::shared_ptr<VBox>;

}  // namespace engine
