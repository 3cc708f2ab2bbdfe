/*
 * Checks two widgets: a clipping node, by drawing it into a render texture and reading pixels
 * back, and an edit box, by feeding it text and touches. A recording delegate turns the box's
 * callbacks into a list of strings, so a single comparison covers both their order and the text
 * they carried. At most one box is being edited at a time, and getEditing returns it or null.
 */
#include <string>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/edit_box.h"
#include "engine/image.h"
#include "engine/layer_color.h"
#include "engine/render_texture.h"
#include "engine/scale9_sprite.h"
#include "engine_fixture.h"

namespace
{
// Each callback appends one entry, with the text after a colon where there is one, so a missing,
// doubled or misplaced call shows up in the comparison.
class RecordingDelegate : public eng::EditBoxDelegate
{
public:
    void editBoxEditingDidBegin(eng::EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(eng::EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(eng::EditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    // Reads the text from the box itself, which shows that it already holds the final text when
    // return is reported.
    void editBoxReturn(eng::EditBox* box) override { events.push_back("return:" + box->getText()); }
    std::vector<std::string> events;
};
}

using WidgetTest = EngineTest;

TEST_F(WidgetTest, ClippingNodeLimitsItsChildrenToTheStencilAndDoesNotOwnIt)
{
    eng::ClippingNode* clip = eng::ClippingNode::create();
    auto* stencil = new eng::Node();
    stencil->setContentSize(eng::Size(10, 10));
    stencil->setPosition(5, 5);
    clip->setStencil(stencil);
    clip->setPosition(10, 0);
    // The layer is larger than the stencil in both directions, so it is the stencil that decides
    // where the red ends.
    clip->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 40, 40));

    eng::RenderTexture* rt = eng::RenderTexture::create(40, 40);
    rt->begin();
    clip->visit();
    rt->end();
    // Stencil covers x 15..24, y 5..14 (up) = rows 25..34 from the top.
    EXPECT_EQ(eng::Color4B(255, 0, 0, 255), rt->getImage().getPixel(15, 25));
    EXPECT_EQ(eng::Color4B(255, 0, 0, 255), rt->getImage().getPixel(24, 34));
    EXPECT_EQ(eng::Color4B::TRANSPARENT, rt->getImage().getPixel(25, 30));
    EXPECT_EQ(eng::Color4B::TRANSPARENT, rt->getImage().getPixel(20, 24));

    // The owner deletes the stencil first: the clipping node is left without one.
    EXPECT_EQ(1u, stencil->getReferenceCount());
    delete stencil;
    EXPECT_EQ(nullptr, clip->getStencil());
    // Cleared first, or the red of the first drawing would remain. Pixel (35, 5) lay outside the
    // stencil before and is covered by the layer, so red there means that nothing is clipped any
    // more.
    rt->beginWithClear(0, 0, 0, 0);
    clip->visit();
    rt->end();
    EXPECT_EQ(eng::Color4B(255, 0, 0, 255), rt->getImage().getPixel(35, 5));
}

TEST_F(WidgetTest, EditBoxTypingReachesTheDelegateInOrder)
{
    RecordingDelegate delegate;
    eng::EditBox* box = eng::EditBox::create(eng::Size(200, 40), eng::Scale9Sprite::create());
    box->setDelegate(&delegate);
    box->setMaxLength(5);
    box->setFontColor(eng::Color4B(51, 27, 0, 255));
    box->setInputFlag(3);
    box->setReturnType(1);
    m_Scene->addChild(box);

    box->openKeyboard();
    EXPECT_EQ(box, eng::EditBox::getEditing());
    box->insertText("Mira");
    // Five characters are allowed and four are taken, so "belle" is cut to its first letter and
    // the change is reported once, as "Mirab".
    box->insertText("belle");
    box->pressReturn();
    EXPECT_EQ(nullptr, eng::EditBox::getEditing());
    EXPECT_EQ((std::vector<std::string>{"begin", "changed:Mira", "changed:Mirab", "end", "return:Mirab"}),
              delegate.events);
    EXPECT_EQ(5u, static_cast<unsigned>(box->getMaxLength()));
    // The limit holds for typed text; text set from code is kept whole.
    box->setText("a much longer text than five");
    EXPECT_EQ("a much longer text than five", box->getText());
    EXPECT_EQ(3, box->getInputFlag());
    EXPECT_EQ(eng::Size(200, 40), box->getBackground()->getPreferredSize());
    EXPECT_EQ(-1, eng::EditBox::create(eng::Size(1, 1), nullptr)->getMaxLength());
}

TEST_F(WidgetTest, TapOnAShownEditBoxOpensItAndFindFirstVisibleSkipsHiddenOnes)
{
    RecordingDelegate delegate;
    eng::Node* hiddenPanel = eng::Node::create();
    // The panel is hidden, not the box in it: both the search and the touch have to respect a
    // hidden parent.
    hiddenPanel->setVisible(false);
    m_Scene->addChild(hiddenPanel);
    eng::EditBox* hidden = eng::EditBox::create(eng::Size(100, 100), nullptr);
    hidden->setPosition(50, 50);
    hiddenPanel->addChild(hidden);
    eng::EditBox* box = eng::EditBox::create(eng::Size(100, 40), nullptr);
    box->setPosition(640, 360);
    box->setDelegate(&delegate);
    m_Scene->addChild(box);

    EXPECT_EQ(box, eng::EditBox::findFirstVisible(m_Scene));
    m_View->handleTouchBegan(0, 50, 50);
    m_View->handleTouchEnded(0, 50, 50);
    EXPECT_EQ(nullptr, eng::EditBox::getEditing());
    // The touch lands 40 units beside and 10 units off the box's position, within half of its 100
    // by 40 size.
    m_View->handleTouchBegan(0, 600, 350);
    m_View->handleTouchEnded(0, 600, 350);
    EXPECT_EQ(box, eng::EditBox::getEditing());
    EXPECT_EQ((std::vector<std::string>{"begin"}), delegate.events);

    // A box removed while being edited stops the editing without a word.
    box->removeFromParent();
    Frames(1);
    EXPECT_EQ(nullptr, eng::EditBox::getEditing());
    EXPECT_EQ(1u, delegate.events.size());
}
