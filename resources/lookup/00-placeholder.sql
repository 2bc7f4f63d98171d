-- Replaced by the reference tables and their content.
CREATE TABLE ISRC_pais_tb (id_pais INTEGER PRIMARY KEY, sgl_pais TEXT, nome_pais TEXT);
