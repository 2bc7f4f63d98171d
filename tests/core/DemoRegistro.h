#pragma once

#include "core/FrmListaEdicao.h"

#include <QDate>
#include <QSqlDatabase>

class QCheckBox;
class TDateEditGMA;
class TEditMaiusculo;

// A tiny register that exists only for the tests: it shows what a register
// window built on the list-and-edit base has to supply, and nothing more.
// Table DEMO_registro_tb (names unique); a row referenced from DEMO_uso_tb
// cannot be deleted.
class TDmDemo
{
public:
    explicit TDmDemo(QSqlDatabase db) : m_db(std::move(db)) {}

    static void criaTabelas(const QSqlDatabase& db);

    Linhas MostraDados() const;
    int NewId() const;
    void Incluir(int id, const QString& nome, const QDate& nascimento, bool ativo) const;
    void Alterar(int id, const QString& nome, const QDate& nascimento, bool ativo) const;
    bool Excluir(int id) const;

private:
    QSqlDatabase m_db;
};

class TfrmDemo : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmDemo(QSqlDatabase db, const Abertura& abertura = {});

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }

private:
    void setupUi();

    TDmDemo m_dm;
    TEditMaiusculo* txtNome = nullptr;
    TDateEditGMA* txtNascimento = nullptr;
    QCheckBox* ckbAtivo = nullptr;
};
