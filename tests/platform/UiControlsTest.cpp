/*
 * Tests the value rules of the UI controls: sliders, toggles, input fields, images, canvas groups
 * and rect transforms. The tests set values from code or act as the player would, then compare the
 * stored value with what listeners heard. Values outside a range are pulled back into it, and
 * listeners are told of real changes only. Player actions return false when the control can't be
 * used.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UI.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class UiControlsTest : public GameTest {
protected:
    // Puts the control on a new object of its own with no parent, so no outer group can affect it.
    template <class T>
    T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(UiControlsTest, SliderClampsToItsRangeAndNotifiesOnlyRealChanges) {
    struct Case {
        float set;
        float expected;
        bool notifies;
    };
    // Applied in order to one slider on 0..1 starting at 0.
    const Case steps[] = {
        {0.4f, 0.4f, true},  {0.4f, 0.4f, false}, {1.7f, 1.0f, true},   {2.0f, 1.0f, false},
        {-3.0f, 0.0f, true}, {NAN, 0.0f, false},  {0.95f, 0.95f, true},
    };
    auto* slider = Make<Slider>("voulmeslider");
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    for (const Case& step : steps) {
        // The difference in size shows whether this step alone notified, since the list keeps
        // growing over all the steps.
        std::size_t before = heard.size();
        slider->SetValue(step.set);
        EXPECT_FLOAT_EQ(slider->value(), step.expected) << "set " << step.set;
        EXPECT_EQ(heard.size() - before, step.notifies ? 1u : 0u) << "set " << step.set;
        if (step.notifies) {
            EXPECT_FLOAT_EQ(heard.back(), step.expected);
        }
    }
}

TEST_F(UiControlsTest, SliderRangeChangesReclampAndSilentSetsStaySilent) {
    auto* slider = Make<Slider>("s");
    int notified = 0;
    slider->onValueChanged().AddListener([&](float) { ++notified; });
    // Moves the slider without a notification and leaves it above the maximum set next, so that
    // the new range has something to clamp.
    slider->SetValueWithoutNotify(0.8f);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(notified, 0);
    slider->SetMaxValue(0.5f);  // the value moves, so listeners hear it
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(notified, 1);
    slider->SetMinValue(0.0f);  // unchanged range: nothing
    EXPECT_EQ(notified, 1);
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // With whole numbers on, 2.6 is rounded to 3, and 3 on a range of 0 to 10 gives the normalized
    // 0.3.
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(UiControlsTest, PlayerDragsOnlyAnInteractableSlider) {
    auto* slider = Make<Slider>("s");
    slider->SetInteractable(false);
    // A refused drag must both return false and leave the value alone.
    EXPECT_FALSE(slider->SlideTo(0.5f));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetInteractable(true);
    EXPECT_TRUE(slider->SlideTo(0.5f));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(UiControlsTest, ToggleNotifiesOnChangeAndClickFlipsIt) {
    auto* toggle = Make<Toggle>("t");
    std::vector<bool> heard;
    toggle->onValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    // The toggle starts on, so this click turns it off and is the one change heard. The silent set
    // then turns it on again, and the last click is refused because the object is inactive.
    EXPECT_TRUE(toggle->Click());
    toggle->SetIsOnWithoutNotify(true);
    toggle->gameObject()->SetActive(false);
    EXPECT_FALSE(toggle->Click());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(UiControlsTest, InputFieldSubmitRaisesChangeThenEndEditAndRespectsTheLimit) {
    auto* field = Make<InputField>("inputField");
    std::vector<std::string> heard;
    field->onValueChanged().AddListener([&](std::string t) { heard.push_back("changed " + t); });
    field->onEndEdit().AddListener([&](std::string t) { heard.push_back("end " + t); });

    EXPECT_TRUE(field->SubmitText("*123#"));
    EXPECT_EQ(heard, (std::vector<std::string>{"changed *123#", "end *123#"}));

    heard.clear();
    field->SetText("*123#");  // same text from code: no change to report
    EXPECT_TRUE(heard.empty());

    // Setting the limit cuts the text already there, from "*123#" to "*12".
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "*12");
    // In UTF-8 the first two characters take 2 and 3 bytes, so a limit of 3 counted in bytes would
    // cut through the second one. Counted in characters, it keeps three of the four.
    field->SetText("é€ab");  // the limit counts characters, never splitting one
    EXPECT_EQ(field->text(), "é€a");

    field->SetInteractable(false);
    EXPECT_FALSE(field->SubmitText("999"));
    EXPECT_EQ(field->text(), "é€a");
}

TEST_F(UiControlsTest, FillAlphaAndRectValuesAreKeptInRange) {
    auto* image = Make<Image>("FillImage");
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // NaN fails both comparisons of a plain clamp and would come out unchanged, so it needs
    // handling of its own to read as 0.
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    auto* group = Make<CanvasGroup>("cg");
    group->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    group->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    RectTransform* rect = RectTransform::Of(image->gameObject());
    EXPECT_EQ(RectTransform::Of(image->gameObject()), rect);  // added once
    // A position has no range, so the negative coordinate is kept as given.
    rect->SetAnchoredPosition({10, -20});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -20));
}

}  // namespace
