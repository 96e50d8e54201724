/*
 * Sends every message to one presenter: the one last given to setMessagePresenter, or a console
 * presenter on standard error while none is set.
 */
#include "platform/messages.h"

#include <cstdio>

namespace tcerj {
namespace {

class ConsolePresenter final : public MessagePresenter {
public:
  MessageAnswer present(const Message &m) override {
    const char *kind = m.icon == MessageIcon::Error     ? "ERRO"
                       : m.icon == MessageIcon::Warning ? "AVISO"
                                                        : "INFO";
    // A question has no label of its own and prints as INFO.
    std::fprintf(stderr, "[%s] %s: %s\n", kind, qUtf8Printable(m.caption),
                 qUtf8Printable(m.text));
    return m.icon == MessageIcon::Question ? MessageAnswer::No : MessageAnswer::Ok;
  }
};

ConsolePresenter g_console;
MessagePresenter *g_presenter = nullptr;

} // namespace

void setMessagePresenter(MessagePresenter *presenter) { g_presenter = presenter; }

// The pointer is only kept, never deleted here, so a presenter must stay alive until it is
// replaced or nullptr is set.
MessagePresenter &messagePresenter() { return g_presenter ? *g_presenter : g_console; }

MessageAnswer mostraMensagem(MessageIcon icon, const QString &text, const QString &caption) {
  return messagePresenter().present(Message{icon, caption, text});
}

} // namespace tcerj
