-- Groups and rights of the demo. A right is the object name of a frame menu
-- item (the window items "m_" and the window class without its "w_") or a
-- finer right of qxmxb. The administrators' group holds every item of the
-- frame's menu and every finer right; the clinicians' group the frame's own
-- items and the query, statistics, work report and graph windows. The user
-- rows themselves (with their password digests) are written by scripts/demo-db.

INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzyjbrdjcx', 'JZYJBRDJCX_SAVE', '导出预检登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzlqxxdjcx', 'JZLQXXDJCX_SAVE', '导出留抢登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzlqxxdjcx0', 'JZLQXXDJCX0_SAVE', '导出离抢登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_cssz', 'CSSZ_EDIT', '修改系统参数');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_rights', 'RIGHTS_EDIT', '维护用户组权限');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_database_manager', 'DATABASE_BACKUP', '备份数据库');

INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 1, '系统管理员', 1);
INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 2, '急诊医护', 2);

INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0001', 1, 1);
INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 2, 0);

-- 系统管理员
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_aa');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_bb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cc');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_ee');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_notext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_bottomtext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_righttext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cache');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_s');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_x');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzyjbrdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqxxdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqxxdjcx0');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzrypgdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzcspgdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_tj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzrcfstj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzyjrjrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzmrlqrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqrjrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzmrllqrsfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqzlyyrctj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzmrlqrcfktj0');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzmrlqzltj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_gzbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzllqgzrbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqbrrbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzyjrctj_xtyjfj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzyjrctj_rgyjfj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqrctj0_zlsj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_tx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzrcaksfltxfx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_akstjjzrctxfx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzrcbltxfx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_xtwh');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_rights');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cssz');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_dhck');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_database_manager');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_uploadprogram');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_upgradeprogram_log');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_password');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_setsecurity');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_email');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_about');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZYJBRDJCX_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZLQXXDJCX_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZLQXXDJCX0_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'CSSZ_EDIT');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'RIGHTS_EDIT');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'DATABASE_BACKUP');

-- 急诊医护
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_aa');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_bb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_cc');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_ee');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_notext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_bottomtext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_righttext');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_cache');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_s');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_x');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_cx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzyjbrdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqxxdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqxxdjcx0');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzrypgdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzcspgdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_tj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzrcfstj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzyjrjrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzmrlqrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqrjrcfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzmrllqrsfktj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqzlyyrctj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzmrlqrcfktj0');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzmrlqzltj');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_gzbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzllqgzrbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqbrrbb');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzyjrctj_xtyjfj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzyjrctj_rgyjfj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqrctj0_zlsj_month');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_tx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzrcaksfltxfx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_akstjjzrctxfx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzrcbltxfx');
