#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace tcerj::demo {

// The demo must come out byte for byte the same on every run and machine, so
// it draws from its own small generator (SplitMix64) with a fixed seed rather
// than from std::random_device or a library whose sequence may change.
class Sorteio {
public:
  explicit Sorteio(quint64 semente) : estado_(semente) {}

  quint64 proximo() {
    quint64 z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number from a to b, both included.
  int entre(int a, int b) { return a + int(proximo() % quint64(b - a + 1)); }
  // An amount in reais with cents, from a to b.
  double valor(double a, double b) {
    const qint64 centavos = qint64(a * 100) + qint64(proximo() % quint64(qint64((b - a) * 100) + 1));
    return double(centavos) / 100.0;
  }
  bool chance(int porCento) { return entre(1, 100) <= porCento; }
  template <class T> const T &escolhe(const QList<T> &lista) {
    return lista.at(entre(0, int(lista.size()) - 1));
  }
  // A day of the given month of the year.
  QDate diaDoMes(int ano, int mes) {
    return QDate(ano, mes, entre(1, QDate(ano, mes, 1).daysInMonth()));
  }

private:
  quint64 estado_;
};

// Check digits of the two Brazilian registry numbers. `base` holds the digits
// without the check digits (9 for a CPF, 12 for a CNPJ).
QString digitosVerificadoresCpf(const QString &base);
QString digitosVerificadoresCnpj(const QString &base);

// Invented but valid numbers, written with the usual punctuation
// (000.000.000-00 and 00.000.000/0000-00).
QString cpfFicticio(Sorteio &s);
QString cnpjFicticio(Sorteio &s);
QString formataCpf(const QString &onzeDigitos);
QString formataCnpj(const QString &quatorzeDigitos);

} // namespace tcerj::demo
