// Each widget's create function registers its reader under the name the table layout's class gives, taking the
// name back from whatever registered it before (the mahjong table registers its own classes under the same names),
// and builds the widget as its bull class from its own layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/get_gift_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "Game103/widgets/toolbar_layer.h"
#include "engine/layout/loader.h"
#include "widgets_fixture.h"

namespace {

using namespace Game103;
using game103_widgets_test::WidgetsTest;

/// Another table's reader of the same name.
class ForeignReader final : public engine::layout::NodeReader {
public:
    engine::RefPtr<engine::Node> create_node(const engine::layout::LayoutNode&) override {
        return engine::Node::create();
    }
};

template <typename T>
engine::layout::NodeReader* reader_of() {
    return ui::Reader<T>::getInstance();
}

TEST_F(WidgetsTest, EveryCreateFunctionTakesItsReadersNameAndBuildsItsBullClass) {
    struct reader_case {
        const char* reader;
        engine::layout::NodeReader* own;
        std::function<engine::Node*()> create; // the node built, or null
    };
    engine::RefPtr<engine::Node> keep;
    const auto built = [&keep](auto node) {
        keep = node;
        return keep.get();
    };
    const reader_case cases[] = {
        {"ChipNodeReader", reader_of<ChipNode>(), [&] { return built(ChipNode::CreateChipNode()); }},
        {"ClockNodeReader", reader_of<ClockNode>(), [&] { return built(ClockNode::CreateClockNode()); }},
        {"ResultNumerNodeReader",
         reader_of<ResultNumerNode>(),
         [&] { return built(ResultNumerNode::CreateResultNumerNode()); }},
        {"HeadNodeReader", reader_of<HeadNode>(), [&] { return built(HeadNode::CreateHeadNode()); }},
        {"GetGiftNodeReader", reader_of<GetGiftNode>(), [&] { return built(GetGiftNode::CreateSelf()); }},
        {"MissionNodeReader", reader_of<MissionNode>(), [&] { return built(MissionNode::CreateMissionNode()); }},
        {"ToolbarLayerReader", reader_of<ToolbarLayer>(), [&] { return built(ToolbarLayer::CreateToolbarLayer()); }},
    };
    ForeignReader foreign;
    auto& loader = engine::layout::Loader::instance();
    for (const reader_case& c : cases) {
        loader.register_reader(c.reader, &foreign);
        EXPECT_NE(c.create(), nullptr) << c.reader;
        EXPECT_EQ(loader.reader(c.reader), c.own) << c.reader;
    }
    for (const reader_case& c : cases) loader.register_reader(c.reader, c.own);
}

TEST_F(WidgetsTest, TheToolbarIsBuiltAtTheVisibleSize) {
    engine::RefPtr<ToolbarLayer> toolbar = ToolbarLayer::CreateToolbarLayer();
    ASSERT_TRUE(toolbar);
    const engine::Size visible = engine::Director::instance().visible_size();
    EXPECT_FLOAT_EQ(toolbar->content_size().width, visible.width);
    EXPECT_FLOAT_EQ(toolbar->content_size().height, visible.height);
}

} // namespace
