#pragma once

#include "store/FonteBanco.h"

#include <memory>

// An Access (Jet 3 or Jet 4) file read through libmdb, which it never
// writes. Text comes through libmdb's decoding (Jet 3 text in the file's
// code page, CP1252 unless MDB_JET3_CHARSET says otherwise); numbers and
// dates come from their stored bytes; memo fields are read whole.
class FonteMdb : public FonteBanco
{
public:
    // Throws DatabaseError when the file cannot be opened as a Jet database.
    explicit FonteMdb(const QString& arquivo);
    ~FonteMdb() override;

    FonteMdb(const FonteMdb&) = delete;
    FonteMdb& operator=(const FonteMdb&) = delete;

    QList<TabelaFonte> tabelas() override;
    void leLinhas(const TabelaFonte& tabela, const std::function<void(const QVariantList&)>& linha) override;

    // 3 or 4.
    int versaoJet() const;

    // libmdb prints its diagnostics on the process's output; they are held
    // back and answered here in one line ("Mensagens do leitor do Access:
    // ..."), empty when it printed nothing. The constructor's failures carry it.
    QString diagnostico() const override;
    static QString detalhe(const QByteArray& diagnostico);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
