#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace tcerj {

struct DataPacket;

// One data problem found while writing the court files.
struct EntradaErro {
  int seq = 0;      // court layout number that found it
  QString status;   // always "E"
  QString tipo;     // kind of record, fixed 60
  QString id;       // key of the faulty record, fixed 60
  QString erro;     // what is wrong, fixed 256
  QString solucao;  // where to correct it (memo)
  // The first 250 characters of the solution, for the grid.
  QString corrigir() const { return solucao.left(250); }
};

// The error log of a generation run. One entry per (TIPO, ID), compared
// without regard to case; entries keep the order in which they came.
class ErrorLog {
public:
  static constexpr int kLarguraTipo = 60;
  static constexpr int kLarguraId = 60;
  static constexpr int kLarguraErro = 256;
  static inline const QString kArquivo = QStringLiteral("LOG_ERROS.XML");

  // Empties the log and clears the run error flag.
  void reset();
  // Enters an error unless its (TIPO, ID) is already in the log. Returns true
  // when it was entered.
  bool ESCREVE_ERRO(int seq, const QString &tipo, const QString &id, const QString &erro,
                    const QString &solucao);

  const QList<EntradaErro> &entradas() const { return m_entradas; }
  bool vazio() const { return m_entradas.isEmpty(); }
  // True once an entry was entered since the last reset.
  bool erroNaExecucao() const { return m_erro; }

  // Called after each entry entered (the window opens its error panel).
  void setAoRegistrar(std::function<void(const EntradaErro &)> f) { m_aoRegistrar = std::move(f); }

  // Saves the log as an XML data packet with the six stored fields.
  bool salva(const QString &arquivo, QString *erro = nullptr) const;
  // Reads a saved log (replacing this one's entries).
  bool carrega(const QString &arquivo, QString *erro = nullptr);
  // The same on the file's bytes.
  bool carregaConteudo(const QByteArray &xml, QString *erro = nullptr);

private:
  void carregaPacote(const DataPacket &p);

  QList<EntradaErro> m_entradas;
  QSet<QString> m_chaves; // (TIPO, ID) case-folded: a run may log thousands of entries
  bool m_erro = false;
  std::function<void(const EntradaErro &)> m_aoRegistrar;
};

} // namespace tcerj
