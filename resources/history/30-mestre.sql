-- The office's master lists (resources/history/mestre), as the history
-- database carries them.
INSERT INTO COLETIVO_TIPO (ID_COLETIVO_TIPO, DESCRICAO)
SELECT codigo, descricao FROM mestre_coletivo_tipo ORDER BY codigo;

INSERT INTO GRUPO_INSTRUMENTO (COD_GRUPOINSTRUMENTO, NOM_GRUPOINSTRUMENTO)
SELECT id, nome FROM mestre_grupo_instrumento ORDER BY id;

INSERT INTO Instrumentos (id_instrumento, id_grupo_instrumento, nom_instrumento)
SELECT id, grupo, nome FROM mestre_instrumento ORDER BY id;
