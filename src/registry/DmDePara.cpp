/*
 * Lists the live persons for both sides of a merge and carries out the merge of one person into
 * another. MostraPessoas builds one query per list, and registro turns each of its rows into a
 * PessoaDePara for the window. Atualiza does the whole merge inside a single Transaction. It first
 * runs every refusal check, and each of them returns before any write. It then repoints the work,
 * phonogram and membership rows of the source's holders to the target's first holder. Last, it
 * deletes the source's dependent rows and the source person itself.
 */
#include "registry/DmDePara.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Versao.h"

#include <QStringList>

namespace {

// The holders of the source person; a person is expected to have one, but
// every one of them is merged and deleted.
const QString titularesDe = QStringLiteral("(SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :de)");

} // namespace

Linhas TDmDePara::MostraPessoas()
{
    // Every address column from the same first address row.
    const auto endereco = [](const char* coluna) {
        // Each call gives a correlated subquery ordered by id_endereco with LIMIT 1, so all four
        // columns come from the same lowest-id address row. For example, endereco("bairro") yields
        // " (SELECT E.bairro ... LIMIT 1) AS bairro,", and its trailing comma is needed because
        // further select items follow it.
        return QStringLiteral(" (SELECT E.%1 FROM ISRC_endereco_tb E WHERE E.id_pessoa = P.id_pessoa"
                              " ORDER BY E.id_endereco LIMIT 1) AS %1,")
            .arg(QLatin1String(coluna));
    };
    // The pseudonym subquery takes a principal pseudonym of the lowest-id holder, and the lowest
    // pseudonym id among that holder's principal ones. Persons with the same name are ordered by
    // id, so the list order is stable.
    return lerLinhas(
        Sql::run(db(), QStringLiteral("SELECT P.*,") + endereco("endereco") + endereco("complemento") +
                           endereco("bairro") + endereco("cidade") +
                           QStringLiteral(" (SELECT TP.id_pseudonimo FROM ISRC_titular_pseudonimo_tb TP"
                                          "   INNER JOIN ISRC_titular_tb T ON T.id_titular = TP.id_titular"
                                          "  WHERE T.id_pessoa = P.id_pessoa AND TP.is_principal <> 0"
                                          "  ORDER BY T.id_titular, TP.id_pseudonimo LIMIT 1) AS id_pseudonimo,"
                                          " (SELECT T.id_titular FROM ISRC_titular_tb T WHERE T.id_pessoa = P.id_pessoa"
                                          "  ORDER BY T.id_titular LIMIT 1) AS id_titular"
                                          " FROM ISRC_pessoa_tb P WHERE P.is_deleted = 0"
                                          " ORDER BY P.nome_razao COLLATE PTBR, P.id_pessoa")));
}

PessoaDePara TDmDePara::registro(const QSqlRecord& linha)
{
    // A column that is null or absent reads as empty text here, and as 0 in the integer lambda
    // below.
    const auto texto = [&linha](const char* coluna) { return linha.value(QLatin1String(coluna)).toString(); };
    const auto inteiro = [&linha](const char* coluna) { return linha.value(QLatin1String(coluna)).toInt(); };
    PessoaDePara p;
    p.idPessoa = inteiro("id_pessoa");
    p.codPessoa = texto("cod_pessoa");
    p.nomeRazao = texto("nome_razao");
    p.cpfCnpj = texto("cpf_cnpj");
    p.codKemo = texto("cod_kemo");
    // The role flags are copied as the stored integers and are not narrowed to bool, so values
    // other than 1 or 0 stay visible to the window.
    p.isEditora = inteiro("is_editora");
    p.isProdutorFono = inteiro("is_produtor_fono");
    p.isAutor = inteiro("is_autor");
    p.isInterprete = inteiro("is_interprete");
    p.isMusico = inteiro("is_musico");
    p.endereco = texto("endereco");
    p.complemento = texto("complemento");
    p.bairro = texto("bairro");
    p.cidade = texto("cidade");
    return p;
}

bool TDmDePara::ehMusicoPadrao(const PessoaDePara& pessoa)
{
    // The comparison is on text: the configured code is turned into decimal text and compared with
    // cod_kemo as stored.
    return pessoa.codKemo == QString::number(Versao::codKemoMusico);
}

Linhas TDmDePara::MostraPessoaDe()
{
    return MostraPessoas();
}

// Both sides list the same rows; only the window's choice tells the source from the target.
Linhas TDmDePara::MostraPessoaPara()
{
    return MostraPessoas();
}

TDmDePara::Resultado TDmDePara::Atualiza(int idPessoaDe, int idPessoaPara, QString* erro)
{
    // This check runs before the transaction opens, so the same id on both sides touches the
    // database not at all.
    if (idPessoaDe == idPessoaPara)
        return Resultado::MesmaPessoa;
    try {
        QSqlDatabase db = this->db();
        Transaction transacao(db);
        const QVariantMap de{{QStringLiteral(":de"), idPessoaDe}};

        const QString pessoaViva =
            QStringLiteral("SELECT 1 FROM ISRC_pessoa_tb WHERE id_pessoa = :id AND is_deleted = 0");
        // A missing or soft-deleted id on either side refuses the merge.
        if (!Sql::exists(db, pessoaViva, {{QStringLiteral(":id"), idPessoaDe}}) ||
            !Sql::exists(db, pessoaViva, {{QStringLiteral(":id"), idPessoaPara}}))
            return Resultado::PessoaInexistente;

        // Merged away, the default musician would come back at the next start
        // under a new id, its ND rows left with an ordinary person; merged
        // into, it would gain someone else's works.
        if (Sql::exists(
                db, QStringLiteral("SELECT 1 FROM ISRC_pessoa_tb WHERE id_pessoa IN (:de, :para) AND cod_kemo = :kemo"),
                {{QStringLiteral(":de"), idPessoaDe},
                 {QStringLiteral(":para"), idPessoaPara},
                 {QStringLiteral(":kemo"), QString::number(Versao::codKemoMusico)}}))
            return Resultado::MusicoPadrao;

        // Deleting the producer would leave the parameters pointing at nobody.
        if (Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_parametro_tb WHERE id_produtor_fonografico = :de"), de))
            return Resultado::ProdutorDosParametros;

        // The target's lowest-id holder, or null when the target has none.
        const QVariant titularPara = Sql::value(
            db,
            QStringLiteral(
                "SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :para ORDER BY id_titular LIMIT 1"),
            {{QStringLiteral(":para"), idPessoaPara}});
        // Without a target holder, the merge goes on only when no row references the source's
        // holders. Nothing is repointed then, and the deletions below remove those holders.
        if (titularPara.isNull()) {
            // With nowhere to move them, the source's works, phonograms and
            // memberships would be left pointing at a deleted holder.
            const QString referencia =
                QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM ISRC_obra_titular_tb WHERE id_titular IN %1)"
                               " OR EXISTS (SELECT 1 FROM ISRC_fonograma_titular_tb WHERE id_titular IN %1)"
                               " OR EXISTS (SELECT 1 FROM ISRC_titular_coletivo_tb WHERE id_titular IN %1)")
                    .arg(titularesDe);
            if (Sql::exists(db, referencia, de))
                return Resultado::DestinoSemTitular;
        } else {
            // The pseudonym of the holder the rows now point at; none leaves them without one.
            const QVariant pseudonimo = Sql::value(
                db,
                QStringLiteral("SELECT id_pseudonimo FROM ISRC_titular_pseudonimo_tb"
                               " WHERE id_titular = :titular AND is_principal <> 0 ORDER BY id_pseudonimo LIMIT 1"),
                {{QStringLiteral(":titular"), titularPara}});
            QVariantMap valores = de;
            valores.insert(QStringLiteral(":titular"), titularPara);
            // Without a target pseudonym, a typed null int is bound, so the moved rows get no
            // pseudonym. They must not keep the source's pseudonym, because it is deleted below.
            valores.insert(QStringLiteral(":pseudonimo"),
                           pseudonimo.isNull() ? QVariant(QMetaType::fromType<int>()) : pseudonimo);
            for (const char* tabela : {"ISRC_fonograma_titular_tb", "ISRC_obra_titular_tb"}) {
                Sql::run(db,
                         QStringLiteral("UPDATE %1 SET id_titular = :titular, id_pseudonimo = :pseudonimo"
                                        " WHERE id_titular IN %2")
                             .arg(QLatin1String(tabela), titularesDe),
                         valores);
            }
            // The membership statement has no pseudonym placeholder, so only :de and :titular stay
            // bound.
            valores.remove(QStringLiteral(":pseudonimo"));
            Sql::run(db,
                     QStringLiteral("UPDATE ISRC_titular_coletivo_tb SET id_titular = :titular WHERE id_titular IN %1")
                         .arg(titularesDe),
                     valores);
        }

        // Contacts go before phones: a contact may point at a phone.
        const QStringList exclusoes = {
            QStringLiteral("DELETE FROM ISRC_contato_tb WHERE id_pessoa = :de"),
            QStringLiteral("DELETE FROM ISRC_endereco_tb WHERE id_pessoa = :de"),
            QStringLiteral("DELETE FROM ISRC_telefone_tb WHERE id_pessoa = :de"),
            QStringLiteral("DELETE FROM ISRC_titular_pseudonimo_tb WHERE id_titular IN %1").arg(titularesDe),
            QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :de"),
            QStringLiteral("DELETE FROM ISRC_pessoa_tb WHERE id_pessoa = :de"),
        };
        // The order matters because titularesDe finds the source's holders by id_pessoa.
        // Pseudonyms must be deleted while those holder rows still exist, and holders before the
        // person they belong to.
        for (const QString& exclusao : exclusoes)
            Sql::run(db, exclusao, de);
        // Any failure in the checks, updates, deletes or commit throws DatabaseError and lands in
        // the catch below.
        transacao.commitOrThrow();
        return Resultado::Atualizado;
    } catch (const DatabaseError& falha) {
        // `erro` may be null; then the database text is dropped and only Erro is returned.
        if (erro)
            *erro = falha.text();
        return Resultado::Erro;
    }
}
