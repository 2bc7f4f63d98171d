#include "registry/FrmTelefone.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableView>

TfrmTelefone::TfrmTelefone(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_telefone"), abertura, parent)
{
    setupUi();
    setRelerAposErro(true);
}

QString TfrmTelefone::formataNumero(const QString& telefone)
{
    const QString numero = telefone.trimmed();
    for (const QChar c : numero) {
        if (!c.isDigit())
            return telefone;
    }
    // Mobile numbers have nine digits: the hyphen goes before the last four, never cutting a digit off.
    if (numero.size() == 8 || numero.size() == 9)
        return numero.left(numero.size() - 4) + u'-' + numero.right(4);
    return telefone;
}

void TfrmTelefone::setupUi()
{
    setObjectName(QStringLiteral("frmTelefone"));
    setWindowTitle(QStringLiteral("Telefone"));

    grade()->setObjectName(QStringLiteral("DbgTelefone"));
    modelo()->setColunas({{QStringLiteral("ddi"), QStringLiteral("DDI")},
                          {QStringLiteral("ddd"), QStringLiteral("DDD")},
                          {QStringLiteral("telefone"), QStringLiteral("Telefone"),
                           [](const QVariant& v) { return formataNumero(v.toString()); }},
                          {QStringLiteral("ramal"), QStringLiteral("Ramal")},
                          {QStringLiteral("Tipo"), QStringLiteral("Tipo")}});
    grade()->setMinimumSize(460, 200);

    txtDDI = new TEditMaiusculo(6, painel());
    txtDDI->setObjectName(QStringLiteral("txtDDI"));
    txtDDD = new TEditMaiusculo(4, painel());
    txtDDD->setObjectName(QStringLiteral("txtDDD"));
    txtTelefone = new TEditMaiusculo(12, painel());
    txtTelefone->setObjectName(QStringLiteral("txtTelefone"));
    txtRamal = new TEditMaiusculo(10, painel());
    txtRamal->setObjectName(QStringLiteral("txtRamal"));
    cbxTipo = new QComboBox(painel());
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->addItems(
        {QStringLiteral("Residencial"), QStringLiteral("Comercial"), QStringLiteral("Fax"), QStringLiteral("Celular")});

    const int largura = txtDDI->fontMetrics().horizontalAdvance(u'0');
    txtDDI->setMaximumWidth(largura * 6 + 16);
    txtDDD->setMaximumWidth(largura * 6 + 16);

    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    const QList<QPair<QString, QWidget*>> campos = {{QStringLiteral("DDI"), txtDDI},
                                                    {QStringLiteral("DDD"), txtDDD},
                                                    {QStringLiteral("Telefone *"), txtTelefone},
                                                    {QStringLiteral("Ramal"), txtRamal},
                                                    {QStringLiteral("Tipo"), cbxTipo}};
    for (int i = 0; i < campos.size(); ++i) {
        auto* rotulo = new QLabel(campos[i].first, painel());
        rotulo->setBuddy(campos[i].second);
        layout->addWidget(rotulo, 0, i);
        layout->addWidget(campos[i].second, 1, i);
    }
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 1);
    layout->setColumnStretch(4, 1);
}

QWidget* TfrmTelefone::primeiroCampo() const
{
    return txtDDI;
}

void TfrmTelefone::carregaCampos(const QSqlRecord& linha)
{
    txtDDI->setText(linha.value(QStringLiteral("ddi")).toString().trimmed());
    txtDDD->setText(linha.value(QStringLiteral("ddd")).toString().trimmed());
    txtTelefone->setText(linha.value(QStringLiteral("telefone")).toString());
    txtRamal->setText(linha.value(QStringLiteral("ramal")).toString());
    // A type outside '1'-'4' shows no item; it stays stored unless the user picks one.
    const QString tipo = linha.value(QStringLiteral("tp_telefone")).toString().trimmed();
    const int posicao = tipo.size() == 1 ? tipo.at(0).unicode() - u'1' : -1;
    cbxTipo->setCurrentIndex(posicao >= 0 && posicao < cbxTipo->count() ? posicao : -1);
}

void TfrmTelefone::limpaCampos()
{
    txtDDI->clear();
    txtDDD->clear();
    txtTelefone->clear();
    txtRamal->clear();
    cbxTipo->setCurrentIndex(0);
}

bool TfrmTelefone::valida(QChar)
{
    if (txtTelefone->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Telefone obrigatório !"));
        txtTelefone->setFocus();
        MostraDados();
        return false;
    }
    return true;
}

QVariant TfrmTelefone::gravaRegistro(QChar operacao, const QVariant& chave)
{
    Telefone t;
    t.idTelefone = chave.toInt();
    t.idPessoa = iId_Pessoa;
    t.ddi = txtDDI->text();
    t.ddd = txtDDD->text();
    t.telefone = txtTelefone->text();
    t.ramal = txtRamal->text();
    if (cbxTipo->currentIndex() >= 0)
        t.tpTelefone = QString::number(cbxTipo->currentIndex() + 1);
    if (operacao == u'I')
        t.idTelefone = m_dm.Incluir(t);
    else
        m_dm.Alterar(t);
    return t.idTelefone;
}

TfrmTelefone* criaTelefone(const Abertura& abertura, int idPessoa)
{
    auto* janela = new TfrmTelefone(abertura);
    janela->iId_Pessoa = idPessoa;
    return janela;
}
