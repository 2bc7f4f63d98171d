#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A person row (ISRC_pessoa_tb) as the person window reads and writes it.
struct Pessoa
{
    int idPessoa = 0;
    int codPessoa = 0;
    QString tpPessoa = QStringLiteral("F"); // 'F' natural person; anything else reads as 'J'
    QString nomeRazao;
    QString email;
    QString observacao;
    QString cpfCnpj;
    std::optional<int> tpCpf; // 1 Próprio, 2 Filiação, 3 Responsável, 4 Estrangeiro; 0 legal person
    QString codKemo;
    // Natural person
    QDate dtNascimento;
    QString sexo; // 'M', 'F' or empty
    QString estadoCivil;
    QString identidade;
    QString orgaoEmissor;
    QString nacionalidade;
    QString profissao;
    // Legal person
    QString fantasia;
    QString inscEstadual;
    QString inscMunicipal;
    // Roles (integer 1/0)
    bool isAutor = false;
    bool isEditora = false;
    bool isProdutorFono = false;
    bool isInterprete = false;
    bool isMusico = false;
    // Audit
    QDateTime dtCadastro;
    QDateTime dtModificado;
    QString usuario;

    bool fisica() const { return tpPessoa == u"F"; }
};

// The person's holder row (ISRC_titular_tb).
struct Titular
{
    int idTitular = 0;
    int idPessoa = 0;
    std::optional<int> idSociedade;
    QString codCae;
    QString codOmb;
    QString codIpn;
    bool isNacional = false;
};

// What a save writes. Columns of the other kind of person stay as stored;
// `sexo` empty and `idSociedade` unset leave theirs unchanged.
struct GravacaoPessoa
{
    Pessoa pessoa;
    std::optional<int> idSociedade;
    bool isNacional = true;
    QString codCae;
    QString codOmb;
};

// Data module of the person record.
class TDmDadosPessoa : public ModuloDados
{
public:
    // `codKemoMusico`: the collecting office's code of the default musician.
    explicit TDmDadosPessoa(QSqlDatabase db = {}, int codKemoMusico = 0)
        : ModuloDados(std::move(db)), fCodKemoMusico(codKemoMusico)
    {}

    const int fCodKemoMusico;

    std::optional<Pessoa> MostraDados(int iId);
    // The person's first holder row.
    std::optional<Titular> MostraTitular(int iId);
    // Live societies by acronym: id_sociedade, sgl_sociedade.
    Linhas MostraSociedade();
    int NewId(const QString& sVar);

    // True when another live person holds this CNPJ (or any document).
    bool ValidarCnpj(const QString& sCpfCnpj, int iId);
    // True when another live person holds this CPF as its own ("Próprio").
    bool ValidarCpf(const QString& sCpfCnpj, int iId);

    // A new person exists from the moment it is begun, so that pseudonyms,
    // addresses, phones and contacts can hang on it before the first save:
    // writes the placeholder person and its holder together. Throws DatabaseError.
    struct NovaPessoa
    {
        int idPessoa = 0;
        int idTitular = 0;
    };
    NovaPessoa IncluiPessoa();

    // The person's holder id, its holder row made first when it has none
    // (rows from older releases). Throws DatabaseError.
    int GaranteTitular(int idPessoa);

    // The whole save, person, holder and roles, in one transaction; throws
    // DatabaseError (nothing written) when the database refuses.
    void Grava(const GravacaoPessoa& gravacao);

    // Deletes the person with its holder, pseudonyms, memberships, addresses,
    // contacts and phones, all or nothing. False, and nothing deleted, when
    // its holder is used by a work or a phonogram or when it is the
    // parameters' producer. Throws DatabaseError (nothing deleted) when the
    // database fails.
    bool Excluir(int iId);

    // True when the person is the producer the parameters name.
    bool ProdutorDosParametros(int iId);

    // The default musician: a person row with cod_kemo = fCodKemoMusico (deleted rows count).
    bool ExisteMusicoPadrao();
    // Creates it with its holder in one transaction; throws DatabaseError.
    void IncluiMusicoPadrao();
    // Holder id of the person with that office code; 0 when none.
    int RetornaMusicoPadrao(int pCodKemoMusico);

    static QString nomeMusicoPadrao() { return QStringLiteral("MUSICO NÃO DECLARADO"); }
};
