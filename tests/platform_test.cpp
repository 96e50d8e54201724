#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/message_box_presenter.h"
#include "support/modal.h"

using namespace tcerj;

TEST(Cp1252, EncodesLatinAndSpecialRangeAndReplacesTheRest) {
  const QString texto = QStringLiteral("Ação € “x” — ŸŒ ☃ 𝄞");
  const QByteArray esperado("A\xE7\xE3o \x80 \x93x\x94 \x97 \x9F\x8C ? ?");
  EXPECT_EQ(paraCp1252(texto), esperado);
  // Half of a pair (text cut in the middle of a character) is one "?" too.
  const char16_t metades[] = {u'a', 0xD834, u'b', 0xDD1E, 0};
  EXPECT_EQ(paraCp1252(QString::fromUtf16(metades)), QByteArray("a?b?"));
  // Appended to what a buffer already holds.
  QByteArray buffer("x");
  acrescentaCp1252(buffer, QStringLiteral("é€"));
  EXPECT_EQ(buffer, QByteArray("x\xE9\x80"));
}

TEST(Cp1252, DecodesEveryByteAndRoundTrips) {
  QByteArray todos;
  for (int b = 0; b < 256; ++b)
    todos.append(static_cast<char>(b));
  EXPECT_EQ(paraCp1252(deCp1252(todos)), todos);
  EXPECT_EQ(deCp1252(QByteArray("\x80")), QStringLiteral("€"));
}

// A question's box answers Enter with its default ("Não" unless the question
// says "Sim") and Esc with "Não": a key pressed out of habit does nothing
// that cannot be undone.
TEST(MessageBoxes, EnterGivesTheQuestionsDefaultAndEscapeGivesNo) {
  MessageBoxPresenter presenter;
  setMessagePresenter(&presenter);
  struct Caso {
    const char *nome;
    MessageAnswer padrao;
    Qt::Key tecla;
    bool esperado;
  } casos[] = {
      {"Enter, default No", MessageAnswer::No, Qt::Key_Return, false},
      {"Enter, default Yes", MessageAnswer::Yes, Qt::Key_Return, true},
      {"Esc, default Yes", MessageAnswer::Yes, Qt::Key_Escape, false},
  };
  for (const Caso &c : casos) {
    test::quandoAbrir<QMessageBox>([&](QMessageBox *caixa) { QTest::keyClick(caixa, c.tecla); });
    EXPECT_EQ(pergunta(QStringLiteral("Descartar o que foi digitado?"), kCaptionAtencao, c.padrao), c.esperado)
        << c.nome;
  }
  setMessagePresenter(nullptr);
}
