-- The security server: the tables that the native library sentrel reads and
-- writes on its own account "sentrel".

-- The password vault. Server name, login name and password are all stored as
-- lowercase hex digits of the library's three-stage cipher (16 digits per 8 bytes
-- of text, so 208 digits for the longest 99-byte text). Lookups compare freshly
-- enciphered names with the stored digits, hence one row per pair.
CREATE TABLE security020223 (
    a001 VARCHAR2(256) NOT NULL,
    a002 VARCHAR2(256) NOT NULL,
    a003 VARCHAR2(256),
    a004 DATE,
    CONSTRAINT pk_security020223 PRIMARY KEY (a001, a002)
);

COMMENT ON TABLE security020223 IS '密码库';
COMMENT ON COLUMN security020223.a001 IS '服务器名（密文）';
COMMENT ON COLUMN security020223.a002 IS '登录名（密文）';
COMMENT ON COLUMN security020223.a003 IS '密码（密文）';
COMMENT ON COLUMN security020223.a004 IS '存入时间';

-- The hospital's unified staff accounts, read only by the library: the staff
-- number and the MD5 digest of the login password as 32 lowercase hex digits.
-- The hospital keeps the table; a staff number may appear more than once.
CREATE TABLE gyzd_rsgl_zgda_dlkl (
    zggh VARCHAR2(20) NOT NULL,
    dlkl VARCHAR2(32)
);

COMMENT ON TABLE gyzd_rsgl_zgda_dlkl IS '统一职工账户';
COMMENT ON COLUMN gyzd_rsgl_zgda_dlkl.zggh IS '职工工号';
COMMENT ON COLUMN gyzd_rsgl_zgda_dlkl.dlkl IS '登录口令（MD5）';
