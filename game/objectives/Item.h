#pragma once
// A find-item station of mode 3: one kind child ("0" to "4") is shown.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

class Item : public eng::Component {
 public:
  std::array<eng::Node*, 5> renderers{};  // the kind children, inactive in the template

  void Init(int index);
};
