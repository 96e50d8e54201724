#pragma once
#include <QList>
#include <QString>

#include "platform/message_types.h"

namespace tcerj {

// Every message box of the system goes through here: windows show it, tests
// answer it and the command line prints it.
class MessagePresenter {
public:
  virtual ~MessagePresenter() = default;
  // Question messages are answered Yes or No; every other kind returns Ok.
  virtual MessageAnswer present(const Message &message) = 0;
};

// The presenter in use; nullptr restores the console one (standard error,
// questions answered No so that nothing unattended goes ahead).
void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter &messagePresenter();


MessageAnswer mostraMensagem(MessageIcon icon, const QString &text,
                             const QString &caption = kCaptionAtencao);
// Shows a message the core returned.
inline MessageAnswer mostraMensagem(const Message &m) { return messagePresenter().present(m); }
// Each message in turn, as a window shows what an operation returned.
inline void mostraMensagens(const QList<Message> &messages) {
  for (const Message &m : messages)
    mostraMensagem(m);
}
inline void informacao(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Information, text, caption);
}
inline void aviso(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Warning, text, caption);
}
inline void erro(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Error, text, caption);
}
// A Yes/No question; `padrao` is the answer Enter gives ("Não" unless the
// safe answer is "Sim").
inline bool pergunta(const QString &text, const QString &caption = kCaptionAtencao,
                     MessageAnswer padrao = MessageAnswer::No) {
  return mostraMensagem(Message{MessageIcon::Question, caption, text, padrao}) == MessageAnswer::Yes;
}

} // namespace tcerj
