select * from cadcli  
