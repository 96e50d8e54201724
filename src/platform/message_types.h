#pragma once
#include <QString>

namespace tcerj {

// What a message says, as the core hands it to a window or the command line
// to show (see messages.h for showing it).
enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
  MessageIcon icon = MessageIcon::Information;
  QString caption;
  QString text;
  // A question's answer on Enter: "Não" unless the question says otherwise,
  // so that a key pressed out of habit neither saves, discards nor deletes.
  MessageAnswer padrao = MessageAnswer::No;
};

inline const QString kCaptionAtencao = QStringLiteral("Atenção");

} // namespace tcerj
