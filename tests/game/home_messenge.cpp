// The message popup's two forms and its buttons, and the two text widgets
// that fit their width to what they show, on small hand-built fixtures.
#include <gtest/gtest.h>

#include "engine/render/TextMesh3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/TextOverflow.h"
#include "game/base/TextUIOverflow.h"
#include "game/home/Messenge.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// The nodes belong to the scene inside h, so m is a borrowed pointer, valid only as long as the
// Popup lives.
struct Popup {
  Popup() {
    eng::Node& root = h.Scene().CreateNode("Messenge", false);
    root.AddComponent<eng::Canvas>();
    m = &root.AddComponent<Messenge>();
    m->popup = &root.CreateChild("Popup");
    m->popup->AddComponent<eng::RectTransform>();
    m->contentText = &m->popup->CreateChild("Content").AddComponent<eng::Text>();
    m->yes = &m->popup->CreateChild("Yes");
    // Yes starts in the centre, at x = 0. A question has to move it to 192, the mirror of No at
    // -192, and a one-button message has to bring it back to 0.
    m->yes->SetLocalPosition({0, -150, 0});
    m->no = &m->popup->CreateChild("No", false);
    m->no->SetLocalPosition({-192, -150, 0});
  }
  // Members are initialised before the constructor body runs, so h is ready there although it is
  // declared below. 2400 by 1080 is 20:9, and (16/9) / (20/9) = 0.8 is the frame scale checked
  // further down.
  Harness h{{.screenWidth = 2400, .screenHeight = 1080}};
  Messenge* m = nullptr;
};

}  // namespace

TEST(Messenge, AQuestionRunsItsActionOnceOnYesAndNeverOnNo) {
  Popup p;
  int runs = 0;
  p.m->Init("Unlock?", [&runs] { ++runs; });
  EXPECT_TRUE(p.m->Showing());
  EXPECT_TRUE(p.m->no->ActiveSelf());
  EXPECT_EQ(p.m->no->LocalPosition(), eng::Vec3(-192, -150, 0));
  EXPECT_EQ(p.m->yes->LocalPosition(), eng::Vec3(192, -150, 0));
  p.m->No();
  EXPECT_FALSE(p.m->Showing());
  EXPECT_EQ(runs, 0);

  // The same popup asks again after a No, so a refusal must not stop a later question from running
  // its action.
  p.m->Init("Unlock?", [&runs] { ++runs; });
  p.m->Yes();
  // This second Yes reaches a popup that is already closed; the count must stay at 1.
  p.m->Yes();
  EXPECT_FALSE(p.m->Showing());
  EXPECT_EQ(runs, 1);
}

TEST(Messenge, AOneButtonMessageAfterAQuestionHidesNoCentresYesAndRunsNothing) {
  Popup p;
  int runs = 0;
  // The question leaves an action behind and Yes off centre. The messages that follow must clear
  // both, or the Yes below would raise runs to 1.
  p.m->Init("Unlock?", [&runs] { ++runs; });
  p.m->Init("Coming Soon");
  p.m->Init("Need <color=#0EFF32>5</color> diamond");
  EXPECT_EQ(p.m->contentText->VisibleText(), "Need 5 diamond");  // the colour tag is drawn, not printed
  EXPECT_FALSE(p.m->no->ActiveSelf());
  EXPECT_EQ(p.m->yes->LocalPosition(), eng::Vec3(0, -150, 0));
  p.m->Yes();
  EXPECT_FALSE(p.m->Showing());
  EXPECT_EQ(runs, 0);
  // The frame fits the 20:9 screen the first time it shows.
  EXPECT_NEAR(p.m->popup->LocalScale().x, 0.8f, 1e-4f);
}

TEST(TextFitting, TheWidthFollowsTheTextAndTheHeightStays) {
  Harness h;
  eng::Node& canvas = h.Scene().CreateNode("Canvas");
  canvas.AddComponent<eng::Canvas>();
  eng::Node& n = canvas.CreateChild("Gold");
  auto& rect = n.AddComponent<eng::RectTransform>();
  rect.sizeDelta = {160, 100};
  n.AddComponent<eng::Text>().fontSize = 58;
  auto& fit = n.AddComponent<TextUIOverflow>();

  eng::Node& world = h.Scene().CreateNode("Sign");
  auto& mesh = world.AddComponent<eng::TextMesh3D>();
  auto& fit3d = world.AddComponent<TextOverflow>();
  fit3d.rectSize = {2.0f, 0.7f};

  float uiWidth = 0.0f, worldWidth = 0.0f;
  // Three, then seven, then one character: the first figure sets the baseline, the second must
  // widen both widgets and the third must not.
  for (const char* figure : {"120", "1200000", "9"}) {
    SCOPED_TRACE(figure);
    fit.ChangeText(figure);
    fit3d.ChangeText(figure);
    const float w = rect.Size().x, w3 = fit3d.rectSize.x;
    EXPECT_NEAR(w, fit.text->PreferredWidth(), 0.01f);
    EXPECT_NEAR(w3, mesh.PreferredWidth(), 1e-4f);
    EXPECT_GT(w, 0.0f);
    // Zero means no earlier figure to compare with. The check that w is above zero keeps the later
    // passes from being skipped unnoticed.
    if (uiWidth > 0.0f) {
      // Longer than the last figure: wider; shorter: narrower.
      const bool longer = std::string(figure).size() > 3;
      EXPECT_EQ(w > uiWidth, longer);
      EXPECT_EQ(w3 > worldWidth, longer);
    }
    uiWidth = w;
    worldWidth = w3;
    EXPECT_FLOAT_EQ(rect.Size().y, 100.0f);
    EXPECT_FLOAT_EQ(fit3d.rectSize.y, 0.7f);
    EXPECT_EQ(mesh.text, figure);
  }
}
