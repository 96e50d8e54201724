#pragma once
#include "platform/messages.h"

namespace tcerj {

// Shows messages as modal message boxes with the system's captions and icons.
class MessageBoxPresenter final : public MessagePresenter {
public:
  MessageAnswer present(const Message &message) override;
};

} // namespace tcerj
