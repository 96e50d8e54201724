#pragma once
#include <QList>

#include "platform/messages.h"

namespace tcerj::test {

// Records every message shown while it is alive and answers questions with
// the next scripted answer (Yes when none is left).
class RecordingPresenter final : public MessagePresenter {
public:
  RecordingPresenter() { setMessagePresenter(this); }
  ~RecordingPresenter() override { setMessagePresenter(nullptr); }
  MessageAnswer present(const Message &m) override {
    mensagens.append(m);
    if (m.icon != MessageIcon::Question)
      return MessageAnswer::Ok;
    return respostas.isEmpty() ? MessageAnswer::Yes : respostas.takeFirst();
  }
  QList<Message> mensagens;
  QList<MessageAnswer> respostas;
};

} // namespace tcerj::test
