#pragma once
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "shell/data_module.h"
#include "support/demo_cache.h"
#include "support/installation.h"

namespace tcerj::test {

// A copy of the demo installation (at the given scale) for the whole suite;
// each test points the program at it (TCERJ_HOME, and a registry file of its
// own beside it) and connects the data module. A suite that answers messages
// creates its presenter before calling SetUp(), so that the connection's
// messages reach it.
template <int Escala>
class DemoConectadaNaEscala : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    pasta_ = std::make_unique<QTemporaryDir>();
    demo::ResumoDemo resumo;
    construida_ = copiaDemo(pasta_->filePath(QStringLiteral("demo")), &resumo, &motivo_, Escala);
    destino_ = resumo.destino;
  }
  static void TearDownTestSuite() { pasta_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(construida_) << motivo_.toStdString();
    home_ = std::make_unique<EnvVar>("TCERJ_HOME", destino_ + QLatin1Char('/'));
    registro_ = std::make_unique<EnvVar>("TCERJ_REGISTRO", pasta_->filePath(QStringLiteral("registro.ini")));
    dm_ = std::make_unique<Tdm>();
    ASSERT_TRUE(dm_->conecta());
  }
  void TearDown() override {
    dm_.reset();
    registro_.reset();
    home_.reset();
  }

  static inline std::unique_ptr<QTemporaryDir> pasta_; // the demo and whatever the suite writes
  static inline bool construida_ = false;
  static inline QString motivo_, destino_;
  std::unique_ptr<EnvVar> home_, registro_;
  std::unique_ptr<Tdm> dm_;
};

class DemoConectada : public DemoConectadaNaEscala<1> {};

} // namespace tcerj::test
