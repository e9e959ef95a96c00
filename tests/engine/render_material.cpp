// Materials: per-renderer instances and what the shader makes of the
// properties and keywords.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "support/Harness.h"

namespace {

using eng::BlendFactor;
using eng::Material;
using eng::MeshRenderer;

// Exercises materials and textures: how a renderer splits off its own material from a shared
// asset, what drawing state a material derives from its ints and keywords, and how textures
// generate, store, drop and repaint pixels. The fixture cases build renderers in a harness scene
// around one shared asset, while the others work on bare materials and textures. Order matters in
// the instance cases, because material() creates the instance that HasOwnMaterial() and
// DrawnMaterial() then report.
class RendererMaterial : public ::testing::Test {
 protected:
  // Each call adds a new node, so one test can hold several renderers on the same asset. A null
  // material is accepted too.
  MeshRenderer& Make(const eng::MaterialPtr& material) {
    auto& r = h.Scene().CreateNode("prop").AddComponent<MeshRenderer>(eng::CreateBoxMesh(), material);
    return r;
  }
  testing_support::Harness h;
  // gtest builds a new fixture for each test, so edits to this asset do not reach the next one.
  eng::MaterialPtr shared = std::make_shared<Material>("Stone");
};

TEST_F(RendererMaterial, FirstAccessMakesOneInstanceAndLeavesTheAssetAlone) {
  shared->color = {0.5f, 0.5f, 0.5f, 1};
  MeshRenderer& a = Make(shared);
  MeshRenderer& b = Make(shared);
  // These two checks have to come before the first material() call, which would create the
  // instance.
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_EQ(a.DrawnMaterial(), shared.get());

  eng::Material& mine = a.material();
  EXPECT_NE(&mine, shared.get());
  EXPECT_EQ(&a.material(), &mine) << "a second access returns the same instance";
  EXPECT_EQ(mine.color, shared->color) << "the instance starts as a copy";
  // Three kinds of state are edited, so a copy that still shared its colour, texture offset or
  // keywords with the asset would show up below.
  mine.color = eng::Color::Red();
  mine.mainTextureOffset = {0.5f, 0.0f};
  mine.EnableKeyword("_ALPHATEST_ON");

  EXPECT_EQ(shared->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(shared->mainTextureOffset, eng::Vec2(0.0f));
  EXPECT_FALSE(shared->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(a.sharedMaterial, shared);
  EXPECT_EQ(a.DrawnMaterial(), &mine);
  EXPECT_EQ(b.DrawnMaterial(), shared.get()) << "the other renderer still draws the asset";
  // Checked last because this call gives b its own instance, and from then on b no longer draws
  // the asset.
  EXPECT_NE(&b.material(), &mine);
}

TEST_F(RendererMaterial, ChangingTheSharedMaterialDropsTheStaleInstance) {
  MeshRenderer& r = Make(shared);
  r.material().color = eng::Color::Red();
  auto other = std::make_shared<Material>("Wood");
  other->color = {0, 0, 1, 1};
  // The assignment alone is enough: the red instance is gone at the next query, with no frame run
  // in between.
  r.sharedMaterial = other;
  EXPECT_FALSE(r.HasOwnMaterial());
  EXPECT_EQ(r.DrawnMaterial(), other.get());
  EXPECT_EQ(r.material().color, other->color) << "a fresh instance comes from the new asset";
}

TEST_F(RendererMaterial, WithoutASharedMaterialTheInstanceStartsFromDefaults) {
  MeshRenderer& r = Make(nullptr);
  EXPECT_EQ(r.DrawnMaterial(), nullptr);
  r.material().color = eng::Color::Red();
  EXPECT_TRUE(r.HasOwnMaterial());
  EXPECT_EQ(r.DrawnMaterial()->renderQueue, eng::kQueueOpaque);
  // Going from null to an asset counts as a change too, so the instance built from defaults gives
  // way.
  r.sharedMaterial = shared;
  EXPECT_EQ(r.DrawnMaterial(), shared.get());
}

TEST(MaterialProperties, MissingNamesReadTheirFallback) {
  Material m;
  EXPECT_EQ(m.GetFloat("_Mode"), 0.0f);
  EXPECT_EQ(m.GetInt("_ZWrite", 7), 7);
  m.SetFloat("_Mode", 1.0f);
  m.SetInt("_ZWrite", 0);
  EXPECT_EQ(m.GetFloat("_Mode"), 1.0f);
  // The stored 0 differs from the fallback 7, which proves that a lookup goes by presence and not
  // by a nonzero value.
  EXPECT_EQ(m.GetInt("_ZWrite", 7), 0);
  // Floats and ints are separate namespaces, as in the shader.
  EXPECT_FALSE(m.HasInt("_Mode"));
  // Enabling twice and disabling once leaves the keyword off: keywords form a set and are not
  // counted.
  m.EnableKeyword("_ALPHABLEND_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  m.DisableKeyword("_ALPHABLEND_ON");
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  // Disabling a keyword that was not enabled is allowed and only has to return.
  m.DisableKeyword("_NEVER_SET");
}

TEST(MaterialProperties, DrawingStateFollowsKeywordsAndInts) {
  struct Case {
    const char* name;
    std::function<void(Material&)> setup;
    bool blends, zwrite, alphaTest;
    BlendFactor src, dst;
  };
  const Case cases[] = {
      {"opaque", [](Material&) {}, false, true, false, BlendFactor::One, BlendFactor::Zero},
      {"cut-out",
       [](Material& m) {
         // The ints 1 and 0 read back as One and Zero. Those factors replace the target outright,
         // so the material does not count as blending although its alpha test is on.
         m.SetFloat("_Mode", 1);
         m.SetInt("_SrcBlend", 1);
         m.SetInt("_DstBlend", 0);
         m.SetInt("_ZWrite", 1);
         m.EnableKeyword("_ALPHATEST_ON");
         m.DisableKeyword("_ALPHABLEND_ON");
         m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
         m.renderQueue = 2450;
       },
       false, true, true, BlendFactor::One, BlendFactor::Zero},
      {"blend keyword",
       [](Material& m) {
         // No ints are set here, so the expected factors and the disabled depth write come from
         // the material's own derivation.
         m.EnableKeyword("_ALPHABLEND_ON");
         m.renderQueue = 3000;
       },
       true, false, false, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
      {"premultiplied",
       [](Material& m) {
         // The source factor is One because premultiplied colour already contains its alpha; using
         // SrcAlpha would apply it twice.
         m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
         m.renderQueue = 3000;
       },
       true, false, false, BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
      {"ints win over keywords",
       [](Material& m) {
         // The ints spell out opaque drawing and override the keyword in all three respects:
         // source factor, destination factor and depth write. Queue 3000 does not bring blending
         // back.
         m.EnableKeyword("_ALPHABLEND_ON");
         m.SetInt("_SrcBlend", 1);
         m.SetInt("_DstBlend", 0);
         m.SetInt("_ZWrite", 1);
         m.renderQueue = 3000;
       },
       false, true, false, BlendFactor::One, BlendFactor::Zero},
      {"additive by ints", [](Material& m) { m.SetInt("_DstBlend", 1); }, true, true, false, BlendFactor::One,
       BlendFactor::One},
  };
  // The last row sets only _DstBlend, so the source factor and depth write keep their opaque
  // defaults. One with One still counts as blending, since the target's colour is kept.
  for (const Case& c : cases) {
    Material m;
    c.setup(m);
    EXPECT_EQ(m.Blends(), c.blends) << c.name;
    EXPECT_EQ(m.ZWrite(), c.zwrite) << c.name;
    EXPECT_EQ(m.AlphaTested(), c.alphaTest) << c.name;
    EXPECT_EQ(m.SrcBlend(), c.src) << c.name;
    EXPECT_EQ(m.DstBlend(), c.dst) << c.name;
  }
}

TEST(ProceduralTextures, PatternsLandWhereTheyShould) {
  const eng::Color a = eng::Color::Red(), b = eng::Color::White();
  // Eight pixels in 2 cells make cells 4 pixels wide. (4, 0) is in cell (1, 0) and gets the second
  // colour; (4, 4) is in cell (1, 1), where the colours have alternated back.
  auto checker = eng::MakeCheckerTexture(8, 2, a, b);
  EXPECT_EQ(checker->GetPixel(0, 0), a);
  EXPECT_EQ(checker->GetPixel(4, 0), b);
  EXPECT_EQ(checker->GetPixel(4, 4), a);

  // Cells are 64 / 4 = 16 pixels wide, so centres lie at 8, 24, 40 and 56; (24, 40) is the centre
  // of column 1, row 2.
  auto holes = eng::MakeHolesTexture(64, 4, 0.3f, a);
  EXPECT_EQ(holes->GetPixel(8, 8).a, 0.0f) << "cell centre is a hole";
  EXPECT_EQ(holes->GetPixel(0, 0).a, 1.0f) << "cell corner is solid";
  EXPECT_EQ(holes->GetPixel(24, 40).a, 0.0f);

  auto disc = eng::MakeDiscTexture(32, b, 0.5f);
  EXPECT_GT(disc->GetPixel(16, 16).a, 0.95f);
  EXPECT_EQ(disc->GetPixel(0, 0).a, 0.0f);
  EXPECT_FALSE(disc->repeat);

  // Noise is repeatable by seed and tiles: the left and right columns meet.
  auto n1 = eng::MakeNoiseTexture(32, 4, a, b, 3), n2 = eng::MakeNoiseTexture(32, 4, a, b, 3);
  EXPECT_EQ(n1->Pixels(), n2->Pixels());
  EXPECT_NE(n1->Pixels(), eng::MakeNoiseTexture(32, 4, a, b, 4)->Pixels());
  // Green is compared because red and white differ in it but share full red. Column 31 sits next
  // to column 0 when the texture repeats.
  EXPECT_NEAR(n1->GetPixel(31, 5).g, n1->GetPixel(0, 5).g, 0.1f);

  auto grad = eng::MakeGradientTexture(2, 5, a, b);
  EXPECT_EQ(grad->GetPixel(0, 0), a);
  EXPECT_EQ(grad->GetPixel(1, 4), b);
}

}  // namespace

namespace {

// The glyph atlas's format: one byte a pixel, read back as white with that
// coverage, edits bump the version so the renderer uploads them.
TEST(TextureFormats, AlphaOnlyKeepsCoverageInOneByteAPixel) {
  eng::Texture t(8, 4, eng::Color{0.2f, 0.4f, 0.6f, 0.0f}, eng::TextureFormat::Alpha8);
  EXPECT_EQ(t.BytesPerPixel(), 1);
  EXPECT_EQ(t.Pixels().size(), 8u * 4u);
  // Taken before the edits, since only a change in the version tells the renderer to upload.
  const uint32_t before = t.Version();
  t.SetPixel(7, 3, eng::Color{0.0f, 0.0f, 0.0f, 1.0f});
  // One past the last column: without a bounds check, 0 * 8 + 8 would be the index of pixel (0,
  // 1).
  t.SetPixel(8, 0, eng::Color::White());  // outside: ignored
  EXPECT_GT(t.Version(), before);
  const eng::Color set = t.GetPixel(7, 3), other = t.GetPixel(6, 3);
  EXPECT_FLOAT_EQ(set.r, 1.0f);  // colour is not stored: always white
  EXPECT_FLOAT_EQ(set.a, 1.0f);
  EXPECT_FLOAT_EQ(other.a, 0.0f);
  // Rows are stored one after another, so (7, 3) is byte 31, the last of 32.
  EXPECT_EQ(t.Pixels()[3 * 8 + 7], 255);
  eng::Texture rgba(2, 2, eng::Color{0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(rgba.Pixels().size(), 16u);
  EXPECT_NEAR(rgba.GetPixel(1, 1).g, 0.4f, 0.01f);
}

}  // namespace

namespace {

// A texture with a painter holds no pixels until read, may drop them and
// paints the same ones again; an edit makes them its own for good.
TEST(TexturePainter, PaintsOnReadDropsAndRepaintsUntilEdited) {
  int paints = 0;
  // The painter gets a buffer already sized for the texture. It writes each byte's own index,
  // which fits because 4 * 2 * 4 = 32. It captures the counter by reference, so the counter has to
  // outlive the texture.
  eng::Texture t(4, 2, eng::TextureFormat::Rgba8, [&](std::vector<uint8_t>& px) {
    ++paints;
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i);
  });
  EXPECT_FALSE(t.HoldsPixels());
  EXPECT_EQ(paints, 0) << "nothing is painted before the first read";
  const uint32_t version = t.Version();
  // A copy, not a reference, because the pixels are dropped next and compared with this
  // afterwards.
  const std::vector<uint8_t> first = t.Pixels();
  ASSERT_EQ(first.size(), 4u * 2u * 4u);
  EXPECT_EQ(first[9], 9);
  t.DropPixels();
  EXPECT_FALSE(t.HoldsPixels());
  // Pixel (1, 0) starts at byte 4, so its green is byte 5.
  EXPECT_EQ(t.GetPixel(1, 0).g, 5 / 255.0f) << "a read after the drop paints again";
  EXPECT_EQ(t.Pixels(), first);
  // One paint for the first read and one after the drop; the second read in a row reuses the held
  // pixels.
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(t.Version(), version) << "the same pixels: no new upload";

  t.DropPixels();
  t.SetPixel(0, 0, eng::Color::White());  // paints, then edits
  EXPECT_EQ(paints, 3);
  EXPECT_GT(t.Version(), version);
  t.DropPixels();
  EXPECT_TRUE(t.HoldsPixels()) << "an edited texture cannot be painted again";
  EXPECT_EQ(t.Pixels()[0], 255);
  // Byte 9 still has its painted value, so the edit was applied on top of a full repaint and not
  // on an empty buffer.
  EXPECT_EQ(t.Pixels()[9], 9);

  // Plain textures keep their pixels; a painter may be declared for them.
  eng::Texture plain(2, 2, eng::Color{0, 0, 1, 1});
  // With no painter there is nothing to restore the pixels from, so the drop has no effect.
  plain.DropPixels();
  EXPECT_TRUE(plain.HoldsPixels());
  // Only blue and alpha are written; red and green rely on being zero already.
  plain.SetPainter([](std::vector<uint8_t>& px) {
    for (size_t i = 0; i < px.size(); i += 4) px[i + 2] = px[i + 3] = 255;
  });
  plain.DropPixels();
  EXPECT_FALSE(plain.HoldsPixels());
  EXPECT_EQ(plain.GetPixel(1, 1), (eng::Color{0, 0, 1, 1}));
}

TEST(TexturePainter, APainterOfTheWrongSizeIsLoggedAndTheTextureKeepsItsSize) {
  // The painter shrinks the buffer to 3 bytes where 4 * 4 * 1 = 16 are needed. Bytes 0 to 2 keep
  // their 200 and the rest are filled with zero.
  eng::Texture t(4, 4, eng::TextureFormat::Alpha8, [](std::vector<uint8_t>& px) { px.assign(3, 200); });
  EXPECT_EQ(t.Pixels().size(), 16u);
  EXPECT_EQ(t.Pixels()[2], 200);
  EXPECT_EQ(t.Pixels()[15], 0);
  EXPECT_NE(eng::Log::LastError().find("painter gave 3 bytes for 16"), std::string::npos) << eng::Log::LastError();
}

}  // namespace
