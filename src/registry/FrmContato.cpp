#include "registry/FrmContato.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "registry/FrmTelefone.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TCbxTelefoneContato::TCbxTelefoneContato(QWidget* parent) : TDblComboBoxText(parent)
{
    setCampoChave(QStringLiteral("id_telefone"));
    setCampoDesc(QStringLiteral("telefone"));
}

QString TCbxTelefoneContato::textoItem(const QSqlRecord& linha) const
{
    const QString ddd = linha.value(QStringLiteral("ddd")).toString().trimmed();
    const QString numero = TfrmTelefone::formataNumero(linha.value(QStringLiteral("telefone")).toString());
    return ddd.isEmpty() ? numero : QStringLiteral("(%1) %2").arg(ddd, numero);
}

QVariant TCbxTelefoneContato::idTelefone() const
{
    // The item chosen from the list, by its id; a typed text by the look-up.
    const int atual = currentIndex();
    if (atual >= 0 && itemText(atual) == currentText())
        return itemData(atual);
    return chave();
}

TfrmContato::TfrmContato(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_contato"), abertura, parent)
{
    setupUi();
    setMostraErroBanco(false);
}

void TfrmContato::setupUi()
{
    setObjectName(QStringLiteral("frmContato"));
    setWindowTitle(QStringLiteral("Contato"));

    grade()->setObjectName(QStringLiteral("DbgContato"));
    modelo()->setColunas(
        {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("email"), QStringLiteral("Email")}});
    grade()->setMinimumSize(560, 200);

    txtNome = new TEditMaiusculo(60, painel());
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtEmail = new TEditMaiusculo(50, painel());
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    cbxTelefone = new TCbxTelefoneContato(painel());
    cbxTelefone->setObjectName(QStringLiteral("cbxTelefone"));
    cbxTelefone->setMinimumContentsLength(16);
    txtObs = new TEditMaiusculo(100, painel());
    txtObs->setObjectName(QStringLiteral("txtObs"));

    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, painel());
        l->setBuddy(campo);
        return l;
    };
    layout->addWidget(rotulo(QStringLiteral("Nome *"), txtNome), 0, 0);
    layout->addWidget(rotulo(QStringLiteral("Email"), txtEmail), 0, 1);
    layout->addWidget(txtNome, 1, 0);
    layout->addWidget(txtEmail, 1, 1);
    layout->addWidget(rotulo(QStringLiteral("Telefone"), cbxTelefone), 2, 0);
    layout->addWidget(rotulo(QStringLiteral("Observação"), txtObs), 2, 1);
    layout->addWidget(cbxTelefone, 3, 0);
    layout->addWidget(txtObs, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void TfrmContato::aoMostrar()
{
    // The phones first, so the first contact shows its phone.
    cbxTelefone->setDataSet(m_dm.MostraTelefone(iId_Pessoa));
    TfrmListaEdicao::aoMostrar();
}

void TfrmContato::carregaCampos(const QSqlRecord& linha)
{
    txtNome->setText(linha.value(QStringLiteral("nome")).toString());
    txtEmail->setText(linha.value(QStringLiteral("email")).toString());
    txtObs->setText(linha.value(QStringLiteral("observacao")).toString());
    // A phone deleted meanwhile shows nothing; the stored id stays until the contact is saved again.
    cbxTelefone->setChave(linha.value(QStringLiteral("id_telefone")));
    // Long texts show from their beginning.
    for (QLineEdit* campo : painel()->findChildren<QLineEdit*>())
        campo->setCursorPosition(0);
}

void TfrmContato::limpaCampos()
{
    txtNome->clear();
    txtEmail->clear();
    txtObs->clear();
    cbxTelefone->setChave({});
}

bool TfrmContato::valida(QChar)
{
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmContato::gravaRegistro(QChar operacao, const QVariant& chave)
{
    Contato c;
    c.idContato = chave.toInt();
    c.idPessoa = iId_Pessoa;
    c.nome = txtNome->text();
    c.email = txtEmail->text();
    c.observacao = txtObs->text();
    const QVariant telefone = cbxTelefone->idTelefone();
    if (!telefone.isNull())
        c.idTelefone = telefone.toInt();
    if (operacao == u'I')
        c.idContato = m_dm.Incluir(c);
    else
        m_dm.Alterar(c);
    return c.idContato;
}

TfrmContato* criaContato(const Abertura& abertura, int idPessoa)
{
    auto* janela = new TfrmContato(abertura);
    janela->iId_Pessoa = idPessoa;
    return janela;
}
