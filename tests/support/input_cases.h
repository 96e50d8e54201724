#pragma once
#include <QString>
#include <QStringList>

#include "generation/generation_run.h"

namespace tcerj::test {

// Inputs the run refuses, as the command line gives them (an option and its
// value) and as the window's controls hold them: both front ends must refuse
// each with the same text.
struct CasoEntrada {
  const char *nome;
  QString opcao; // tcerj-gerar option
  QString valor;
  ControleEntrada controle;
  QString inicioMensagem;
  MessageIcon icone = MessageIcon::Information;
};

inline QList<CasoEntrada> casosDeEntrada() {
  return {
      {"month out of range", QStringLiteral("--mes"), QStringLiteral("13"), ControleEntrada::Mes,
       QStringLiteral("Escolha o Mês de Referência!")},
      {"no CPF", QStringLiteral("--cpf"), QString(), ControleEntrada::Cpf,
       QStringLiteral("O Campo CPF do Responsável não pode Ficar em Branco!")},
      {"CPF with letters", QStringLiteral("--cpf"), QStringLiteral("111abc47735"), ControleEntrada::Cpf,
       QStringLiteral("CPF do Responsável Inválido!")},
      {"CPF of ten digits", QStringLiteral("--cpf"), QStringLiteral("111.444.777-3"), ControleEntrada::Cpf,
       QStringLiteral("CPF do Responsável Inválido!")},
      {"mandate on 31 February", QStringLiteral("--inicio-mandato"), QStringLiteral("31/02/2009"),
       ControleEntrada::DataInicio, QStringLiteral("Data Inválida!\n\nData de Início do Mandato:")},
      {"entity not a number", QStringLiteral("--entidade"), QStringLiteral("1;DROP"), ControleEntrada::Empresa,
       QStringLiteral("Escolha uma Entidade Contábil!")},
      {"entity not registered", QStringLiteral("--entidade"), QStringLiteral("999"), ControleEntrada::Empresa,
       QStringLiteral("A Entidade Contábil 999 Não Existe no Cadastro de Entidades!")},
      {"unit with letters", QStringLiteral("--unidade"), QStringLiteral("AB12"), ControleEntrada::Unidade,
       QStringLiteral("Código da Unidade Gestora Inválido!")},
      {"unit of five digits", QStringLiteral("--unidade"), QStringLiteral("12345"), ControleEntrada::Unidade,
       QStringLiteral("Código da Unidade Gestora Inválido!")},
  };
}

// The run's inputs for a case, as the front ends turn what was typed into
// them (the month list holds only valid months: a month it cannot hold is no
// month).
inline void aplicaCaso(EntradasGeracao &e, const CasoEntrada &c) {
  if (c.opcao == QLatin1String("--mes"))
    e.mes = 0;
  else if (c.opcao == QLatin1String("--cpf"))
    e.cpf = c.valor;
  else if (c.opcao == QLatin1String("--inicio-mandato"))
    e.inicioMandato = dataDigitada(c.valor);
  else if (c.opcao == QLatin1String("--entidade"))
    e.empresa = codigoEmpresa(c.valor);
  else if (c.opcao == QLatin1String("--unidade"))
    e.unidade = c.valor;
}

} // namespace tcerj::test
