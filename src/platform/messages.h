#pragma once
#include <QString>

namespace tcerj {

// Every message box of the system goes through here: windows show it, tests
// answer it and the command line prints it.
enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  MessageIcon icon = MessageIcon::Information;
  QString caption;
  QString text;
};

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

inline const QString kCaptionAtencao = QStringLiteral("Atenção");

MessageAnswer mostraMensagem(MessageIcon icon, const QString &text,
                             const QString &caption = kCaptionAtencao);
inline void informacao(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Information, text, caption);
}
inline void aviso(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Warning, text, caption);
}
inline void erro(const QString &text, const QString &caption = kCaptionAtencao) {
  mostraMensagem(MessageIcon::Error, text, caption);
}
inline bool pergunta(const QString &text, const QString &caption = kCaptionAtencao) {
  return mostraMensagem(MessageIcon::Question, text, caption) == MessageAnswer::Yes;
}

} // namespace tcerj
